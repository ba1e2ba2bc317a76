/*
 * Builds a drive from a difficulty profile and turns a band into a hold time: HeldFrames scales
 * BandMiddle by the duration at 60 frames per second.
 */
#include "game/play/ScrewDrive.h"

#include <cmath>

#include "game/core/LevelDifficult.h"

namespace game {

namespace {

constexpr double kFramesPerSecond = 60.0;

}  // namespace

ScrewDrive ScrewDrive::Make(const LevelDifficult& profile, int percentPerfectPlus) {
  ScrewDrive d;
  d.bands = profile.comboConfig;
  // The bonus is a percentage of the Perfect share: a real division, not an integer one.
  float a = d.bands.percentPerfect * (static_cast<float>(percentPerfectPlus) / 100.f);
  d.bands.percentPerfect += a;
  // Bad gives up what Perfect gains, so the sum is unchanged: shares of 0.2 Perfect and 0.4 Bad
  // with a bonus of 50 both become 0.3.
  d.bands.percentBad -= a;
  d.duration = profile.duration;
  d.tolerance = profile.tolerance;
  return d;
}

bool ScrewDrive::HasPerfect() const { return static_cast<double>(bands.percentBad) + bands.percentGood < 1.0; }

double ScrewDrive::BandMiddle(TypeCombo band) const {
  const double bad = bands.percentBad, good = bands.percentGood;
  if (band == TypeCombo::Perfect && !HasPerfect()) band = TypeCombo::Good;
  switch (band) {
    case TypeCombo::Bad: return bad / 2.0;
    case TypeCombo::Good: return bad + good / 2.0;
    // With Bad 0.25 and Good 0.5 this is 0.875, which HeldFrames turns into 105 frames for a 2
    // second drive.
    case TypeCombo::Perfect: return (bad + good + 1.0) / 2.0;
    case TypeCombo::None: break;
  }
  return 1.0;
}

int ScrewDrive::HeldFrames(TypeCombo band) const {
  return static_cast<int>(std::lround(BandMiddle(band) * duration * kFramesPerSecond));
}

}  // namespace game
