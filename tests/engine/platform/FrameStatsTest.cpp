// Frame statistics: frames filed by phase in first-seen order, nearest-rank median and 99th
// percentile, mean CPU, and a live window of about one second.
#include <gtest/gtest.h>

#include "engine/platform/FrameStats.h"

namespace {

using engine::FrameStats;

TEST(FrameStats, PhasesKeepTheirOrderAndTheirOwnPercentiles) {
  FrameStats::Reset();
  // 100 lobby frames of 1..100 ms: median 50, p99 99; a play frame in between files apart.
  for (int i = 1; i <= 100; ++i) {
    FrameStats::Record("lobby", static_cast<float>(i), 2.f);
    if (i == 50) FrameStats::Record("play", 16.f, 4.f);
  }
  const auto phases = FrameStats::Phases();
  ASSERT_EQ(phases.size(), 2u);
  EXPECT_EQ(phases[0].name, "lobby");
  EXPECT_EQ(phases[0].frames, 100);
  EXPECT_DOUBLE_EQ(phases[0].medianMs, 50.0);
  EXPECT_DOUBLE_EQ(phases[0].p99Ms, 99.0);
  EXPECT_DOUBLE_EQ(phases[0].cpuMs, 2.0);
  EXPECT_EQ(phases[1].name, "play");
  EXPECT_DOUBLE_EQ(phases[1].p99Ms, 16.0);
  EXPECT_NE(FrameStats::Report().find("lobby"), std::string::npos);
}

TEST(FrameStats, TheLiveWindowCoversAboutTheLastSecond) {
  FrameStats::Reset();
  for (int i = 0; i < 120; ++i) FrameStats::Record("play", 10.f, 1.f);   // 1.2 s of 10 ms frames
  for (int i = 0; i < 30; ++i) FrameStats::Record("play", 20.f, 1.f);    // then 0.6 s of 20 ms frames
  const auto recent = FrameStats::Recent();
  EXPECT_EQ(recent.frames, 40 + 30);  // 0.4 s of the fast frames are still in the last second
  EXPECT_DOUBLE_EQ(recent.medianMs, 10.0);
  EXPECT_DOUBLE_EQ(recent.p99Ms, 20.0);
  FrameStats::Reset();
  EXPECT_TRUE(FrameStats::Phases().empty());
  EXPECT_EQ(FrameStats::Recent().frames, 0);
}

}  // namespace
