#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr int kChannels = AudioMixer::kChannels;

struct ChannelOwner {
  const void* owner = nullptr;
  const void* chunk = nullptr;
};

struct Output {
  SDL_AudioDeviceID id = 0;
  AudioMixer mixer;
  std::vector<ChannelOwner> owners = std::vector<ChannelOwner>(kChannels);
};

Output& Out() {
  static auto* o = new Output();  // the callback may still run during static destruction
  return *o;
}

// Holds the device's lock while the main thread changes channels the callback reads.
class Locked {
 public:
  Locked() { SDL_LockAudioDevice(Out().id); }
  ~Locked() { SDL_UnlockAudioDevice(Out().id); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};

void Fill(void* mixer, Uint8* stream, int len) {
  // The device is opened for 16-bit stereo exactly (SDL converts), so a frame is 4 bytes.
  static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / 4);
}

int ToVolume(float v) { return static_cast<int>(v * AudioMixer::kMaxVolume + 0.5f); }

// A channel number is only ours while the mixer still plays what we started on it; once it is
// done the mixer may hand it to someone else. Called under the lock.
bool Owns(int channel, const void* owner) {
  if (channel < 0 || channel >= kChannels || Out().owners[channel].owner != owner) return false;
  const AudioMixer& m = Out().mixer;
  return m.Playing(channel) && m.ChunkOf(channel) == Out().owners[channel].chunk;
}

}  // namespace

bool AudioDevice::Open() {
  if (open_) return true;
  if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    return false;
  }
  Output& o = Out();
  o.mixer.HaltAll();
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = Fill;
  want.userdata = &o.mixer;
  SDL_AudioSpec have{};
  o.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (o.id == 0) {
    Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "), playing silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  for (auto& w : o.owners) w = {};
  open_ = true;
  SDL_PauseAudioDevice(o.id, 0);
  return true;
}

void AudioDevice::Close() {
  if (!open_) return;
  Output& o = Out();
  SDL_CloseAudioDevice(o.id);  // waits for the callback to return; it is not called again
  o.id = 0;
  o.mixer.HaltAll();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

void AudioDevice::PauseAll(bool paused) {
  if (!open_) return;
  Locked lock;
  Out().mixer.PauseAll(paused);
}

int AudioDevice::PlayChannel(const AudioChunk* chunk, bool loop, float volume, const void* owner) {
  if (!open_ || !chunk) return -1;
  Locked lock;
  int ch = Out().mixer.Play(chunk, loop, ToVolume(volume));
  if (ch < 0 || ch >= kChannels) return -1;
  Out().owners[ch] = {owner, chunk};
  return ch;
}

void AudioDevice::SetChannelVolume(int channel, float volume, const void* owner) {
  if (!open_) return;
  Locked lock;
  if (Owns(channel, owner)) Out().mixer.SetVolume(channel, ToVolume(volume));
}

void AudioDevice::PauseChannel(int channel, bool paused, const void* owner) {
  if (!open_) return;
  Locked lock;
  if (Owns(channel, owner)) Out().mixer.Pause(channel, paused);
}

void AudioDevice::HaltChannel(int channel, const void* owner) {
  if (!open_) return;
  Locked lock;
  if (Owns(channel, owner)) {
    Out().mixer.Halt(channel);
    Out().owners[channel] = {};
  }
}

void AudioDevice::Release(const void* owner) {
  if (!open_) return;
  Locked lock;
  Output& o = Out();
  for (int ch = 0; ch < kChannels; ++ch) {
    auto& w = o.owners[ch];
    if (w.owner == owner || w.chunk == owner) {
      if (o.mixer.Playing(ch) && o.mixer.ChunkOf(ch) == w.chunk) o.mixer.Halt(ch);
      w = {};
    }
  }
}

}  // namespace engine
