#pragma once
// ScrewDrive: how a screw of the level being played is driven and judged. The model computes one
// per attempt (the level's difficulty profile with the selected tool's Perfect bonus); the screw,
// the script's `screw` command and the bot all read that one record.
#include "game/core/ComboDTO.h"
#include "game/core/Enums.h"

namespace game {

struct LevelDifficult;

struct ScrewDrive {
  /// A press is seen in the frame after the pointer goes down and drives nothing: the screw moves
  /// from the frame after that.
  static constexpr int kPressFrames = 1;

  /// Bad is [0, percentBad] of the drive, Good the next percentGood, Perfect the rest.
  ComboDTO bands;
  float duration = 1.f;   // seconds a full drive takes
  float tolerance = 0.1f; // seconds a seated screw may still be held

  /// The profile's bands with the tool's bonus: `percentPerfectPlus` percent of the Perfect share
  /// moves from Bad to Perfect.
  static ScrewDrive Make(const LevelDifficult& profile, int percentPerfectPlus);

  /// False when Bad and Good fill the whole drive.
  bool HasPerfect() const;
  /// The share of the drive (0..1) at the middle of `band`; Perfect stands in for Good when the
  /// drive has none. None gives 1.
  double BandMiddle(TypeCombo band) const;
  /// Driven frames (after the press frame) that release at the middle of `band`.
  int HeldFrames(TypeCombo band) const;
  /// How long a hold past the seat may take before the screw must have been judged over-driven.
  double OverHoldSeconds() const { return static_cast<double>(duration) + tolerance + 2.0; }
};

}  // namespace game
