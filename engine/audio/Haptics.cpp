/*
 * Counts each pulse and passes it to the haptic device when one is open and can rumble.
 */
#include "engine/audio/Haptics.h"

#include <SDL.h>

namespace engine {
namespace {
SDL_Haptic* g_device = nullptr;
bool g_rumble = false;

void Pulse(float strength, Uint32 ms) {
  // The rumble flag is separate because a device may open without rumble support; Open still
  // succeeds then, and pulses are only counted.
  if (g_device && g_rumble) SDL_HapticRumblePlay(g_device, strength, ms);
}
}  // namespace

void Haptics::Light() {
  ++light_;
  Pulse(0.25f, 15);
}

void Haptics::Default() {
  ++default_;
  Pulse(0.8f, 400);
}

bool Haptics::Open() {
  if (g_device) return true;
  // The subsystem is started here only if nothing else has done so.
  if (!SDL_WasInit(SDL_INIT_HAPTIC) && SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
  if (SDL_NumHaptics() <= 0) return false;
  g_device = SDL_HapticOpen(0);
  if (!g_device) return false;
  g_rumble = SDL_HapticRumbleSupported(g_device) == SDL_TRUE && SDL_HapticRumbleInit(g_device) == 0;
  return true;
}

void Haptics::Close() {
  if (g_device) SDL_HapticClose(g_device);
  g_device = nullptr;
  g_rumble = false;
}

bool Haptics::hasDevice() { return g_device != nullptr; }

}  // namespace engine
