/*
 * Sends a pulse to the engine only if Allowed agrees, reading the vibration setting afresh each
 * time, so a change applies from the next pulse.
 */
#include "game/services/HapticFeedback.h"

#include "engine/audio/Haptics.h"
#include "engine/platform/PlayerPrefs.h"

namespace game {

bool HapticFeedback::Allowed() {
  if (!HapticsEnabled) return false;
  if (IsEditor) return false;
  return engine::PlayerPrefs::GetInt("Data_Vibration", 0) == 0;
}

void HapticFeedback::Light() {
  if (Allowed()) engine::Haptics::Light();
}

void HapticFeedback::Default() {
  if (Allowed()) engine::Haptics::Default();
}

}  // namespace game
