#pragma once
// AudioDevice: the SDL_mixer output. When it is not open every source still keeps its state
// (the silent backend); nothing here is needed to run the game.
#include <cstdint>

namespace engine {

class AudioDevice {
 public:
  /// Opens the default output (SDL_AUDIODRIVER=dummy works); false, with one log line, when none.
  static bool Open();
  static void Close();
  static bool isOpen() { return open_; }
  /// Changes with every Open, so clips converted for an older device are converted again.
  static uint32_t generation() { return generation_; }
  /// Pauses or resumes every channel (the app going to the background).
  static void PauseAll(bool paused);

  // Channels, for AudioSource. All are no-ops (returning -1) while closed.
  static int PlayChannel(void* chunk, bool loop, float volume, const void* owner);
  static void SetChannelVolume(int channel, float volume, const void* owner);
  static void PauseChannel(int channel, bool paused, const void* owner);
  static void HaltChannel(int channel, const void* owner);
  /// Forgets every channel of an owner that goes away.
  static void Release(const void* owner);

 private:
  static inline bool open_ = false;
  static inline uint32_t generation_ = 0;
};

}  // namespace engine
