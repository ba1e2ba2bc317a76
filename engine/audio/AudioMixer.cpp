/*
 * Keeps a fixed set of channels and sums them into one stereo buffer. Play claims a channel by
 * giving it a chunk, Mix moves its position forward, and the channel is free again once its chunk
 * pointer is null, through a halt or the end of a one-time sound.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

namespace engine {
namespace {

int ClampVolume(int v) { return std::clamp(v, 0, AudioMixer::kMaxVolume); }

int16_t Add(int16_t dst, int src) {
  // The sum is made in int, so 30000 + 10000 clamps to 32767 instead of wrapping.
  return static_cast<int16_t>(std::clamp(static_cast<int>(dst) + src, -32768, 32767));
}

}  // namespace

int AudioMixer::Play(const AudioChunk* chunk, bool loop, int volume) {
  // Mix relies on this check: a looping chunk with no samples would rewind to 0 and still read
  // one.
  if (!chunk || !chunk->samples || chunk->count == 0) return -1;
  for (int i = 0; i < kChannels; ++i) {
    Channel& c = channels_[i];
    if (c.chunk) continue;
    c = {chunk, 0, ClampVolume(volume), loop, false};
    return i;
  }
  return -1;
}

bool AudioMixer::Playing(int channel) const { return Valid(channel) && channels_[channel].chunk; }

const AudioChunk* AudioMixer::ChunkOf(int channel) const { return Valid(channel) ? channels_[channel].chunk : nullptr; }

void AudioMixer::SetVolume(int channel, int volume) {
  if (Valid(channel)) channels_[channel].volume = ClampVolume(volume);
}

void AudioMixer::Pause(int channel, bool paused) {
  if (Valid(channel)) channels_[channel].paused = paused;
}

void AudioMixer::PauseAll(bool paused) {
  for (Channel& c : channels_) c.paused = paused;
}

void AudioMixer::Halt(int channel) {
  if (Valid(channel)) channels_[channel] = {};
}

void AudioMixer::HaltAll() {
  for (Channel& c : channels_) c = {};
}

void AudioMixer::Mix(int16_t* stereo, size_t frames) {
  std::fill_n(stereo, frames * 2, int16_t{0});
  for (Channel& c : channels_) {
    if (!c.chunk || c.paused) continue;
    for (size_t f = 0; f < frames; ++f) {
      // Checked before each read, so a loop can wrap several times within one buffer.
      if (c.pos >= c.chunk->count) {
        if (!c.loop) {
          c = {};
          break;
        }
        c.pos = 0;
      }
      // Integer scaling, rounding toward zero, as SDL_MixAudioFormat does for 16-bit samples.
      const int s = c.chunk->samples[c.pos++] * c.volume / kMaxVolume;
      stereo[2 * f] = Add(stereo[2 * f], s);
      stereo[2 * f + 1] = Add(stereo[2 * f + 1], s);
    }
    // Frees a sound that ended exactly with the buffer, so Playing turns false now and not one Mix
    // later.
    if (c.chunk && !c.loop && c.pos >= c.chunk->count) c = {};
  }
}

}  // namespace engine
