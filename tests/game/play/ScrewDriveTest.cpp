// A screw's drive: the tool's bonus on the level's bands, and the holds that land in each band.
#include <gtest/gtest.h>

#include "game/core/LevelDifficult.h"
#include "game/play/ScrewDrive.h"

namespace {

using game::ScrewDrive;
using game::TypeCombo;

// Each band's hold lands inside that band as the screw judges it (Bad up to percentBad, Good up to
// percentBad + percentGood, Perfect above), including levels that leave no Perfect share.
TEST(ScrewDriveTest, HoldsLandInsideTheirBand) {
  struct Row {
    float bad, good;
  };
  for (Row c : {Row{0.5f, 0.2f}, Row{0.3f, 0.6f}, Row{0.6f, 0.4f}, Row{0.05f, 0.05f}}) {
    SCOPED_TRACE(testing::Message() << "bad " << c.bad << " good " << c.good);
    game::ScrewDrive drive;
    drive.bands.percentBad = c.bad;
    drive.bands.percentGood = c.good;
    const double bad = drive.BandMiddle(TypeCombo::Bad);
    const double good = drive.BandMiddle(TypeCombo::Good);
    const double perfect = drive.BandMiddle(TypeCombo::Perfect);
    EXPECT_GT(bad, 0.0);
    EXPECT_LT(bad, c.bad);
    EXPECT_GT(good, c.bad);
    EXPECT_LT(good, c.bad + c.good);
    if (c.bad + c.good < 1.f) {
      EXPECT_GT(perfect, c.bad + c.good);
      EXPECT_LT(perfect, 1.0);
    } else {
      EXPECT_EQ(perfect, good);
    }
  }
}

TEST(ScrewDriveTest, HeldFramesAreTheBandMiddleInWholeFrames) {
  struct Row {
    float bad, good, duration;
    int badFrames, goodFrames, perfectFrames;
  };
  const Row rows[] = {
      {0.5f, 0.2f, 1.f, 15, 36, 51},
      {0.5f, 0.2f, 2.f, 30, 72, 102},
      {0.3f, 0.6f, 0.4f, 4, 14, 23},  // 3.6, 14.4 and 22.8 frames, to the nearest
      {0.6f, 0.4f, 1.f, 18, 48, 48},  // no Perfect share: Good's hold
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.bad << "/" << r.good << " over " << r.duration << " s");
    ScrewDrive drive;
    drive.bands.percentBad = r.bad;
    drive.bands.percentGood = r.good;
    drive.duration = r.duration;
    EXPECT_EQ(drive.HeldFrames(TypeCombo::Bad), r.badFrames);
    EXPECT_EQ(drive.HeldFrames(TypeCombo::Good), r.goodFrames);
    EXPECT_EQ(drive.HeldFrames(TypeCombo::Perfect), r.perfectFrames);
  }
}

TEST(ScrewDriveTest, TheToolBonusMovesAShareOfPerfectOutOfBad) {
  game::LevelDifficult profile;
  profile.comboConfig.percentBad = 0.5f;
  profile.comboConfig.percentGood = 0.2f;
  profile.comboConfig.percentPerfect = 0.1f;
  profile.duration = 1.5f;
  profile.tolerance = 0.25f;
  const ScrewDrive drive = ScrewDrive::Make(profile, 50);
  EXPECT_FLOAT_EQ(drive.bands.percentPerfect, 0.15f);
  EXPECT_FLOAT_EQ(drive.bands.percentBad, 0.45f);
  EXPECT_FLOAT_EQ(drive.bands.percentGood, 0.2f);
  EXPECT_FLOAT_EQ(drive.duration, 1.5f);
  EXPECT_FLOAT_EQ(drive.tolerance, 0.25f);
  EXPECT_DOUBLE_EQ(drive.OverHoldSeconds(), 3.75);
}

}  // namespace
