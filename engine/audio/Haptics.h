#pragma once
// Haptics: a light pulse and the standard vibration, sent to an SDL haptic device when one is open,
// and counted in every case so that tests can see them.
namespace engine {

class Haptics {
 public:
  /// A short light-impact pulse.
  static void Light();
  /// The device's standard vibration.
  static void Default();

  static int lightCount() { return light_; }
  static int defaultCount() { return default_; }
  static void ResetCounts() { light_ = default_ = 0; }

  /// Opens the first haptic device, if any; false when there is none (pulses are still counted).
  static bool Open();
  static void Close();
  static bool hasDevice();

 private:
  static inline int light_ = 0;
  static inline int default_ = 0;
};

}  // namespace engine
