#pragma once
// Haptic pulses as the game sends them, behind the gate checked on every pulse, in this order: the
// facility is on, the game is not running inside an editor, vibration is not switched off in the
// settings ("Data_Vibration" 0 or missing).
namespace game {

class HapticFeedback {
 public:
  /// The facility's switch: on from start-up; nothing in the game turns it off.
  static inline bool HapticsEnabled = true;
  /// Always false in the shipped game (there is no editor); an editor build would keep pulses off.
  static inline bool IsEditor = false;

  /// A short light-impact pulse (every held frame of a screw drive).
  static void Light();
  /// The device's standard vibration (a screw driven too far).
  static void Default();
  static bool Allowed();
};

}  // namespace game
