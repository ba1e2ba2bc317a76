/*
 * Runs the loading scene into the game scene and checks the curtain that covers the change, its
 * fade, the consent card and the notice about failed saves. The fixture registers the real loading
 * screen as scene 0 and a nearly empty scene as 1, and the tests load scene 0 first. The curtain
 * is reached through UIAllGame::Current() and lives on across scene changes, so it can be watched
 * while the scene beneath it is replaced.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include <unistd.h>

#include <filesystem>

#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "game/scenes/LoadingScreen.h"
#include "game/ui/PreLoadingControl.h"
#include "game/ui/UIAllGame.h"
#include "tests/support/EngineTest.h"

using namespace game;

namespace {

// It has no behaviour. Finding a different instance after a load shows that the scene was built
// again.
struct Marker : engine::Component {};

class Loading : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The fonts come from the source tree, so the test does not depend on the folder it is started
    // from.
    engine::ui::Font::SetContentDir(PT_SOURCE_DIR "/content");
    engine::SceneManager::RegisterScene(0, "Loading", [] { BuildLoadingUI(); });
    engine::SceneManager::RegisterScene(1, "Game", [] { engine::GameObject::Create("Game")->AddComponent<Marker>(); });
  }
  static int Active() { return engine::SceneManager::GetActiveScene()->buildIndex(); }
};

TEST_F(Loading, TheBarFillsForASecondThenTheGameSceneTakesOver) {
  engine::SceneManager::LoadScene(0);
  Frames(1);
  auto* control = engine::Object::FindObjectOfType<PreLoadingControl>();
  ASSERT_NE(control, nullptr);
  auto* bar = control->_loadingBar.Get();
  Seconds(0.5f);
  EXPECT_GT(bar->fillAmount(), 0.3f);
  EXPECT_LT(bar->fillAmount(), 1.f);
  EXPECT_EQ(Active(), 0) << "held back while the bar fills";
  // This makes 1.1 s in all, just past the second that the bar needs.
  Seconds(0.6f);
  EXPECT_EQ(Active(), 1);
  EXPECT_NE(UIAllGame::Current(), nullptr) << "the curtain survives the swap";
}

TEST_F(Loading, TheCurtainCoversAReloadAndCallsBackAfterUncovering) {
  engine::SceneManager::LoadScene(0);
  Seconds(1.2f);
  ASSERT_EQ(Active(), 1);
  auto* curtain = UIAllGame::Current();
  auto* bg = curtain->_bg.Get();
  auto* before = engine::Object::FindObjectOfType<Marker>();
  bool done = false;
  // The steps are checked by time: at 0.2 s the cover is more than half opaque and the old scene
  // is still there, at 0.35 s the scene has been swapped, and at 0.75 s the cover is gone and the
  // callback has run.
  curtain->LoadScene(1, 0.f, [&] { done = true; });
  EXPECT_TRUE(bg->gameObject()->activeSelf());
  Seconds(0.2f);
  EXPECT_GT(bg->alpha(), 0.5f);
  EXPECT_EQ(engine::Object::FindObjectOfType<Marker>(), before) << "swapped only once covered";
  Seconds(0.15f);
  EXPECT_NE(engine::Object::FindObjectOfType<Marker>(), before);
  EXPECT_FALSE(done);
  Seconds(0.4f);
  EXPECT_TRUE(done);
  EXPECT_FALSE(bg->gameObject()->activeSelf());
}

TEST_F(Loading, FadeRunsItsTwoStepsInOrder) {
  engine::SceneManager::LoadScene(0);
  Frames(1);
  auto* curtain = UIAllGame::Current();
  auto* bg = curtain->_bg.Get();
  // No alpha is negative, so -1 shows that the first step has not run yet.
  float alphaAtFirst = -1.f;
  bool second = false;
  curtain->DoFade([&] { alphaAtFirst = bg->alpha(); }, [&] { second = true; });
  // At 0.2 s neither step has run, at 0.3 s the first has run under full cover, and at 0.6 s the
  // second has run and the background is off.
  Seconds(0.2f);
  EXPECT_LT(alphaAtFirst, 0.f);
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(alphaAtFirst, 1.f);
  EXPECT_FALSE(second);
  Seconds(0.3f);
  EXPECT_TRUE(second);
  EXPECT_FALSE(bg->gameObject()->activeSelf());
}

TEST_F(Loading, ConsentAcceptStoresTheSettingAndCloses) {
  engine::SceneManager::LoadScene(0);
  Frames(1);
  auto* curtain = UIAllGame::Current();
  curtain->ShowGDPRConsent();
  EXPECT_TRUE(curtain->_gdprConsent->activeSelf());
  curtain->ClickAcceptGDPR();
  EXPECT_FALSE(curtain->_gdprConsent->activeSelf());
  // The default of 0 makes a setting that was not stored fail here.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("Accept_Gdpr_Consent", 0), 1);
  engine::PlayerPrefs::Close();
}

}  // namespace

namespace {

TEST_F(Loading, ANoticeShowsWhileTheProgressCannotBeWritten) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "pt-notice-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so from here on tmpl holds the name of the real
  // folder.
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  // The store is opened on the fresh folder before the scene loads, so the notice starts out
  // hidden with writing possible.
  ASSERT_TRUE(engine::PlayerPrefs::Open(tmpl));
  engine::SceneManager::LoadScene(0);
  Seconds(1.2f);
  auto* notice = UIAllGame::Current()->_saveNotice.Get();
  ASSERT_NE(notice, nullptr);
  EXPECT_FALSE(notice->activeSelf());
  // Nothing of the card is drawn while it is hidden, its shade included.
  auto* shade = notice->transform()->Find("Shade");
  ASSERT_NE(shade, nullptr);
  EXPECT_FALSE(shade->gameObject()->activeInHierarchy());

  // A folder in the way of the temporary file fails the write as a full disk would.
  const fs::path blocker = fs::path(tmpl) / ("prefs.json.tmp-" + std::to_string(::getpid()));
  fs::create_directory(blocker);
  engine::LogCapture log;
  engine::PlayerPrefs::SetInt("Data_SF", 1);
  Frames(2);
  EXPECT_TRUE(notice->activeSelf());
  fs::remove(blocker);
  // With the path free again, this further change gives the store something to write, and the
  // notice goes away.
  engine::PlayerPrefs::SetInt("Data_SF", 0);
  Frames(2);
  EXPECT_FALSE(notice->activeSelf());
  // The store is closed while its folder still exists, and the folder is deleted after that.
  engine::PlayerPrefs::Close();
  fs::remove_all(tmpl);
}

}  // namespace
