/*
 * Checks the state an AudioSource reports while simulated time moves on. The fixture tests run
 * without a device and advance the clock with Seconds and Frames, so they check play state, time
 * and counters, not sound. Separate tests cover the synthesised clips and the haptic counters. The
 * last test repeats part of this with a device open, and has to close it again because the fixture
 * requires that none is open.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// No device is opened here: the silent backend, where every source still keeps its state.
class AudioSourceTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A failure here also skips the test body, so no test runs against the wrong backend.
    ASSERT_FALSE(AudioDevice::isOpen());
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  }
  AudioSource* source = nullptr;
};

AudioClipPtr Tone(float seconds) {
  // The samples are all zero; only the length of the clip matters to these tests.
  return AudioClip::Make("tone", std::vector<int16_t>(static_cast<size_t>(seconds * AudioClip::kSampleRate)));
}

TEST_F(AudioSourceTest, NonLoopingClipEndsAfterItsLengthAndLoopingOneGoesOn) {
  source->SetClip(Tone(0.5f));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.4f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.4f, 0.02f);
  // 0.4 s and 0.2 s make 0.6 s, past the end of the 0.5 s clip.
  Seconds(0.2f);
  EXPECT_FALSE(source->isPlaying());

  source->SetLoop(true);
  source->Play();
  // 1.2 s is two full passes of 0.5 s and 0.2 s of the third, which is the time expected below.
  Seconds(1.2f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2f, 0.02f);
  // Looping switched off while playing: it ends at the end of the current pass.
  source->SetLoop(false);
  // From 0.2 s this reaches 0.55 s, just past the end of the pass.
  Seconds(0.35f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTimeStopRewindsAndPlayRestarts) {
  source->SetClip(AudioClip::DrillWhine());
  source->SetLoop(true);
  source->Play();
  Seconds(0.25f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  float t = source->time();
  Seconds(0.5f);
  // Exact equality is meant: a paused source must not advance at all.
  EXPECT_EQ(source->time(), t);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Seconds(0.1f);
  EXPECT_GT(source->time(), t);
  source->Play();
  EXPECT_EQ(source->time(), 0.f);
  // Only the two Play calls count; resuming with UnPause does not.
  EXPECT_EQ(source->playCount(), 2);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
  source->UnPause();  // nothing to resume after a stop
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndAppliedLive) {
  source->SetClip(AudioClip::DrillWhine());
  source->Play();
  // NaN fails every comparison, so a plain clamp could let it through; it has to come out as
  // silence.
  for (auto [in, out] : std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {2.f, 1.f}, {-1.f, 0.f}, {NAN, 0.f}}) {
    source->SetVolume(in);
    EXPECT_EQ(source->volume(), out) << in;
    EXPECT_EQ(source->effectiveVolume(), out) << in;
  }
  source->SetVolume(0.8f);
  source->SetMute(true);
  EXPECT_EQ(source->effectiveVolume(), 0.f);
  // Mute leaves the set volume alone and lowers only the effective one.
  EXPECT_EQ(source->volume(), 0.8f);
}

TEST_F(AudioSourceTest, OneShotsOverlapEachOtherAndTheMainClip) {
  source->SetClip(AudioClip::DrillWhine());
  source->SetLoop(true);
  source->Play();
  auto click = AudioClip::Click();
  source->PlayOneShot(click);
  // The second click starts a frame later, while the first still sounds, so it must be added and
  // not replace it.
  Frames(1);
  source->PlayOneShot(click, 0.5f);
  source->PlayOneShot(AudioClip::WinJingle());
  EXPECT_EQ(source->oneShotCount(), 3);
  EXPECT_EQ(source->oneShotsPlayed(), 3);
  Seconds(0.1f);  // the clicks (30 ms) are over, the jingle is not
  EXPECT_EQ(source->oneShotCount(), 1);
  EXPECT_TRUE(source->isPlaying());
  // One-shots do not count as the source playing.
  source->Stop();
  // Stop ends the one-shots too: the jingle was still running before it.
  EXPECT_EQ(source->oneShotCount(), 0);
  source->PlayOneShot(click);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 1);
}

TEST_F(AudioSourceTest, InactiveObjectsStaySilentAndDeactivationStops) {
  source->SetClip(Tone(5.f));
  source->Play();
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // Requests made while the object is inactive are dropped, not kept for later.
  source->Play();
  source->PlayOneShot(Tone(1.f));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0);
  source->gameObject()->SetActive(true);
  source->SetPlayOnAwake(true);
  // Play-on-awake acts when the object becomes active, so it is switched off and on again to
  // trigger it.
  source->gameObject()->SetActive(false);
  source->gameObject()->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  // Without a clip nothing plays and nothing fails.
  source->SetClip(nullptr);
  // Taking the clip away ends the playback that was running.
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioClips, SynthesisedClipsHaveSoundAndTheWhineLoopsWithoutAJump) {
  for (auto clip : {AudioClip::DrillWhine(), AudioClip::Click(), AudioClip::WinJingle()}) {
    SCOPED_TRACE(clip->name());
    ASSERT_GT(clip->samples(), 100);
    int peak = 0;
    for (int16_t s : clip->data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // About 9 % of the 16-bit range, enough to tell a real sound from near silence.
    EXPECT_GT(peak, 3000);
  }
  auto whine = AudioClip::DrillWhine(1.f);
  EXPECT_NEAR(whine->length(), 1.f, 1e-3f);
  // Across the loop point the wave moves no more than between two neighbouring samples inside.
  const auto& d = whine->data();
  int maxStep = 0;
  for (size_t i = 1; i < d.size(); ++i) maxStep = std::max(maxStep, std::abs(d[i] - d[i - 1]));
  // A larger step where the end meets the start would be heard as a click on every loop.
  EXPECT_LE(std::abs(d.front() - d.back()), maxStep);
}

TEST(HapticsCount, EveryPulseIsCountedWithOrWithoutADevice) {
  // The counters are shared by the whole program, so pulses from earlier tests have to be cleared
  // first.
  Haptics::ResetCounts();
  for (int i = 0; i < 5; ++i) Haptics::Light();
  Haptics::Default();
  EXPECT_EQ(Haptics::lightCount(), 5);
  EXPECT_EQ(Haptics::defaultCount(), 1);
  Haptics::ResetCounts();
  EXPECT_EQ(Haptics::lightCount(), 0);
}

}  // namespace

namespace {

// The sound device (dummy driver): the same state as the silent backend, and channels that
// follow it without crashing when clips, sources and the device go away in any order.
TEST(AudioDeviceMixer, SourcesDriveRealChannelsWithTheSameState) {
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  engine::Engine::Reset();
  if (!AudioDevice::Open()) GTEST_SKIP() << "no audio device, not even the dummy one";
  {
    auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
    auto whine = AudioClip::DrillWhine(0.5f);
    src->SetClip(whine);
    src->SetLoop(true);
    src->Play();
    src->PlayOneShot(AudioClip::Click());
    src->SetVolume(0.3f);
    src->Pause();
    src->UnPause();
    // One second: two passes of the 0.5 s whine, and far longer than the click.
    for (int i = 0; i < 60; ++i) engine::Engine::Tick(1.f / 60.f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->oneShotCount(), 0);
    src->SetLoop(false);
    // 40 ticks are about 0.67 s, more than one pass, so the source must have reached its end.
    for (int i = 0; i < 40; ++i) engine::Engine::Tick(1.f / 60.f);
    EXPECT_FALSE(src->isPlaying());
    src->Play();
    // Destroyed while still playing; the tick after it lets the engine carry out the removal with
    // the device open.
    Object::Destroy(src->gameObject());
    engine::Engine::Tick(1.f / 60.f);
  }
  // The engine lets go of its objects before the device closes.
  engine::Engine::Reset();
  AudioDevice::Close();
  EXPECT_FALSE(AudioDevice::isOpen());
}

}  // namespace
