#pragma once
// AudioDevice: the sound output, our own mixer (AudioMixer) fed from SDL's audio callback. When it
// is not open every source still keeps its state (the silent backend); nothing here is needed to
// run the game.
#include <cstdint>

namespace engine {

struct AudioChunk;

class AudioDevice {
 public:
  static constexpr int kRate = 44100;
  /// Opens the default output (SDL_AUDIODRIVER=dummy works); false, with one log line, when none.
  static bool Open();
  static void Close();
  static bool isOpen() { return open_; }
  /// Pauses or resumes every channel (the app going to the background).
  static void PauseAll(bool paused);

  // Channels, for AudioSource. All are no-ops (returning -1) while closed.
  static int PlayChannel(const AudioChunk* chunk, bool loop, float volume, const void* owner);
  static void SetChannelVolume(int channel, float volume, const void* owner);
  static void PauseChannel(int channel, bool paused, const void* owner);
  static void HaltChannel(int channel, const void* owner);
  /// Forgets every channel of an owner (a source or a chunk) that goes away, halting what it plays.
  static void Release(const void* owner);

 private:
  static inline bool open_ = false;
};

}  // namespace engine
