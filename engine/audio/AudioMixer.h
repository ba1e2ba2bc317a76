#pragma once
// AudioMixer: the channels the game plays on and their sum into the device's buffer (44.1 kHz,
// 16-bit stereo). A clip is mono; each channel adds it to both sides at its volume (0..128),
// clamping after every channel, as SDL's own mixing does. Not locked: the device calls Mix on its
// thread and holds its lock around every other call.
#include <cstddef>
#include <cstdint>

namespace engine {

/// Mono 16-bit samples at the device's rate, kept alive by their clip.
struct AudioChunk {
  const int16_t* samples = nullptr;
  size_t count = 0;
};

class AudioMixer {
 public:
  static constexpr int kChannels = 32;
  static constexpr int kMaxVolume = 128;

  /// Starts `chunk` on the lowest free channel; -1 when all are busy or the chunk is empty.
  int Play(const AudioChunk* chunk, bool loop, int volume);
  /// True from Play until the chunk ends (never for a loop) or the channel is halted; paused
  /// channels still play.
  bool Playing(int channel) const;
  const AudioChunk* ChunkOf(int channel) const;
  void SetVolume(int channel, int volume);
  void Pause(int channel, bool paused);
  void PauseAll(bool paused);
  void Halt(int channel);
  void HaltAll();

  /// Writes `frames` stereo frames (2 samples each) of every channel's sum, advancing them.
  void Mix(int16_t* stereo, size_t frames);

 private:
  struct Channel {
    const AudioChunk* chunk = nullptr;
    size_t pos = 0;
    int volume = kMaxVolume;
    bool loop = false;
    bool paused = false;
  };
  static bool Valid(int channel) { return channel >= 0 && channel < kChannels; }
  Channel channels_[kChannels];
};

}  // namespace engine
