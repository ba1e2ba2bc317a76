/*
 * Checks which clip a SoundManager picks from its catalogue, how its effects and music sources
 * play, loop, pause and stop, and what lets a haptic pulse through. The sound tests build a
 * manager by hand, let a frame pass, then read the state of its two audio sources. The haptic test
 * needs no manager: it changes one stored setting and two static switches and reads the engine's
 * pulse counters.
 */
#include "engine/audio/Haptics.h"
#include "engine/input/Input.h"
#include "game/services/HapticFeedback.h"
#include "game/services/SoundManager.h"
#include "tests/game/core/GameFixture.h"

namespace gametest {
namespace {

class Sound : public GameFixture {
 protected:
  SoundManager* Build(std::vector<SoundObject> catalogue) {
    engine::BuildScope scope;
    auto* go = engine::GameObject::Create("SoundManager");
    auto* s = go->AddComponent<SoundManager>();
    s->_sourceFX = engine::GameObject::Create("FX", go->transform())->AddComponent<engine::AudioSource>();
    s->_sourceMX = engine::GameObject::Create("MX", go->transform())->AddComponent<engine::AudioSource>();
    s->_soundObjects = std::move(catalogue);
    return s;
  }
};

TEST_F(Sound, TheFirstEntryOfACategoryWins) {
  auto first = engine::AudioClip::Click(), second = engine::AudioClip::WinJingle();
  auto* s = Build({{"a", CategorySound::Fx_Click, first}, {"b", CategorySound::Fx_Click, second}});
  Frames(1);
  ASSERT_NE(s->Find(CategorySound::Fx_Click), nullptr);
  EXPECT_EQ(s->Find(CategorySound::Fx_Click)->audioClip, first);
  EXPECT_EQ(s->Find(CategorySound::Fx_Win), nullptr);
  // The music source is looked up by the same category key, so it must also get the first clip and
  // not the second.
  s->PlayMusicMX(CategorySound::Fx_Click, 3);
  EXPECT_EQ(s->_sourceMX->clip(), first);
  s->PlaySoundFX(CategorySound::Fx_Win);  // no entry: nothing plays, nothing breaks
  EXPECT_EQ(s->_sourceFX->oneShotsPlayed(), 0);
}

TEST_F(Sound, ALoopStopsAfterItsTimeAndKeepsLooping) {
  auto* s = Build(SoundManager::DefaultCatalogue());
  Frames(1);
  // The loop is asked for 0.5 s: it still plays at 0.4 s and has stopped at 0.6 s. The loop flag
  // itself stays set after the stop.
  s->PlaySoundFXLoop(CategorySound::Fx_Win, 0.5f);
  EXPECT_TRUE(s->_sourceFX->isPlaying());
  EXPECT_TRUE(s->_sourceFX->loop());
  Seconds(0.4f);
  EXPECT_TRUE(s->_sourceFX->isPlaying());
  Seconds(0.2f);
  EXPECT_FALSE(s->_sourceFX->isPlaying());
  EXPECT_TRUE(s->_sourceFX->loop());
  s->UnPauseAllMusic();
  EXPECT_FALSE(s->_sourceMX->isPlaying()) << "no music clip set";
  s->PlayMusicMX(CategorySound::Fx_Click, 0);
  s->PauseMusic(0);
  EXPECT_TRUE(s->_sourceMX->isPaused());
  s->UnPauseAllMusic();
  EXPECT_TRUE(s->_sourceMX->isPlaying());
  s->SetVolumnSound(0);
  EXPECT_EQ(s->_sourceFX->volume(), 0.f);
}

TEST_F(Sound, TheHapticGateIsReadOnEveryPulse) {
  engine::Haptics::ResetCounts();
  HapticFeedback::Light();
  EXPECT_EQ(engine::Haptics::lightCount(), 1) << "a missing setting means on";
  // A stored 1 means off and 0 means on, so both counters keep the values they had before this
  // line.
  engine::PlayerPrefs::SetInt("Data_Vibration", 1);
  HapticFeedback::Light();
  HapticFeedback::Default();
  EXPECT_EQ(engine::Haptics::lightCount(), 1);
  EXPECT_EQ(engine::Haptics::defaultCount(), 0);
  engine::PlayerPrefs::SetInt("Data_Vibration", 0);
  // The setting is on again here, so what blocks the pulse is this switch alone, and then IsEditor
  // alone. Both are static and are put back before the last pulse, which has to count.
  HapticFeedback::HapticsEnabled = false;
  HapticFeedback::Default();
  HapticFeedback::HapticsEnabled = true;
  HapticFeedback::IsEditor = true;
  HapticFeedback::Default();
  HapticFeedback::IsEditor = false;
  EXPECT_EQ(engine::Haptics::defaultCount(), 0);
  HapticFeedback::Default();
  EXPECT_EQ(engine::Haptics::defaultCount(), 1);
}

}  // namespace
}  // namespace gametest
