#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;

struct ChannelOwner {
  const void* owner = nullptr;
  const void* chunk = nullptr;
};

std::vector<ChannelOwner>& Owners() {
  static std::vector<ChannelOwner> o(kChannels);
  return o;
}

// A channel number is only ours while the mixer still plays what we started on it; once it is
// done the mixer may hand it to someone else.
bool Owns(int channel, const void* owner) {
  if (channel < 0 || channel >= kChannels || Owners()[channel].owner != owner) return false;
  Mix_Chunk* playing = Mix_GetChunk(channel);
  return Mix_Playing(channel) && playing == Owners()[channel].chunk;
}

}  // namespace

bool AudioDevice::Open() {
  if (open_) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Warning(std::string("audio: no sound device (") + Mix_GetError() + "), playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  for (auto& o : Owners()) o = {};
  open_ = true;
  ++generation_;
  return true;
}

void AudioDevice::Close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

void AudioDevice::PauseAll(bool paused) {
  if (!open_) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

int AudioDevice::PlayChannel(void* chunk, bool loop, float volume, const void* owner) {
  if (!open_ || !chunk) return -1;
  int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(chunk), loop ? -1 : 0);
  if (ch < 0 || ch >= kChannels) return -1;
  Mix_Volume(ch, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
  Owners()[ch] = {owner, chunk};
  return ch;
}

void AudioDevice::SetChannelVolume(int channel, float volume, const void* owner) {
  if (open_ && Owns(channel, owner)) Mix_Volume(channel, static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f));
}

void AudioDevice::PauseChannel(int channel, bool paused, const void* owner) {
  if (!open_ || !Owns(channel, owner)) return;
  if (paused) Mix_Pause(channel);
  else Mix_Resume(channel);
}

void AudioDevice::HaltChannel(int channel, const void* owner) {
  if (open_ && Owns(channel, owner)) {
    Mix_HaltChannel(channel);
    Owners()[channel] = {};
  }
}

void AudioDevice::Release(const void* owner) {
  if (!open_) return;
  for (int ch = 0; ch < kChannels; ++ch) {
    auto& o = Owners()[ch];
    if (o.owner == owner || o.chunk == owner) {
      if (Mix_Playing(ch) && Mix_GetChunk(ch) == o.chunk) Mix_HaltChannel(ch);
      o = {};
    }
  }
}

}  // namespace engine
