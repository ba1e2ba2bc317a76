#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"

using namespace engine;

namespace {

std::vector<int16_t> Mix(AudioMixer& m, size_t frames) {
  std::vector<int16_t> out(frames * 2, 7);  // stale bytes the mixer must overwrite
  m.Mix(out.data(), frames);
  return out;
}

// Each channel's sample is scaled by volume/128 (truncated), added to both sides and clamped
// after every channel, as SDL's 16-bit mixing does: the sound of the old mixer.
TEST(AudioMixer, SumsChannelsAtTheirVolumesClampingAfterEach) {
  struct Case {
    std::vector<int16_t> samples;  // one one-sample chunk per channel
    std::vector<int> volumes;
    int16_t expected;
  };
  const std::vector<Case> cases = {
      {{1000}, {128}, 1000},
      {{1000}, {64}, 500},
      {{-3}, {64}, -1},  // toward zero
      {{1000}, {0}, 0},
      {{1000}, {500}, 1000},  // above the top: full volume
      {{30000, 30000}, {128, 128}, 32767},
      {{-30000, -30000}, {128, 128}, -32768},
      {{30000, 30000, -30000}, {128, 128, 128}, 2767},  // clamped before the third is added
  };
  for (const Case& c : cases) {
    AudioMixer m;
    std::vector<AudioChunk> chunks;
    chunks.reserve(c.samples.size());
    for (const int16_t& s : c.samples) chunks.push_back({&s, 1});
    for (size_t i = 0; i < chunks.size(); ++i) ASSERT_EQ(m.Play(&chunks[i], false, c.volumes[i]), static_cast<int>(i));
    auto out = Mix(m, 2);
    EXPECT_EQ(out, (std::vector<int16_t>{c.expected, c.expected, 0, 0})) << "first sample " << c.samples[0];
  }
}

TEST(AudioMixer, ChannelsEndLoopPauseAndFreeThemselves) {
  const std::vector<int16_t> s = {100, 200, 300};
  const AudioChunk chunk{s.data(), s.size()};
  AudioMixer m;
  const int once = m.Play(&chunk, false, 128);
  const int loop = m.Play(&chunk, true, 128);
  EXPECT_EQ(once, 0);
  EXPECT_EQ(loop, 1);
  m.Pause(loop, true);
  // The one-time chunk ends inside the buffer and frees its channel in the same call.
  EXPECT_EQ(Mix(m, 4), (std::vector<int16_t>{100, 100, 200, 200, 300, 300, 0, 0}));
  EXPECT_FALSE(m.Playing(once));
  EXPECT_TRUE(m.Playing(loop));  // paused, still holding its place
  m.Pause(loop, false);
  EXPECT_EQ(Mix(m, 4), (std::vector<int16_t>{100, 100, 200, 200, 300, 300, 100, 100}));
  EXPECT_EQ(Mix(m, 2), (std::vector<int16_t>{200, 200, 300, 300}));
  EXPECT_TRUE(m.Playing(loop));
  EXPECT_EQ(m.Play(&chunk, false, 128), 0);  // the lowest free channel again
  m.Halt(loop);
  EXPECT_FALSE(m.Playing(loop));
  EXPECT_EQ(m.ChunkOf(loop), nullptr);

  const AudioChunk empty{s.data(), 0};
  EXPECT_EQ(m.Play(&empty, false, 128), -1);
  EXPECT_EQ(m.Play(nullptr, false, 128), -1);
  m.HaltAll();
  for (int i = 0; i < AudioMixer::kChannels; ++i) ASSERT_EQ(m.Play(&chunk, true, 128), i);
  EXPECT_EQ(m.Play(&chunk, true, 128), -1);  // all busy
  EXPECT_FALSE(m.Playing(-1));
  EXPECT_FALSE(m.Playing(AudioMixer::kChannels));
}

TEST(AudioMixer, ClipsAreMixedAtTheDeviceRate) {
  auto native = AudioClip::Make("native", std::vector<int16_t>(441, 1000));
  const AudioChunk* c = native->mixerChunk();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->samples, native->data().data());  // no copy
  EXPECT_EQ(c->count, 441u);

  auto half = AudioClip::Make("half", std::vector<int16_t>(2205, 1000), 22050);
  const AudioChunk* h = half->mixerChunk();
  ASSERT_NE(h, nullptr);
  EXPECT_NEAR(static_cast<double>(h->count), 4410.0, 8.0);
  const size_t mid = h->count / 2;
  EXPECT_NEAR(static_cast<double>(h->samples[mid]), 1000.0, 2.0);

  EXPECT_EQ(AudioClip::Make("none", {})->mixerChunk(), nullptr);
}

}  // namespace
