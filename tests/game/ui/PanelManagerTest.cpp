#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "game/economy/ProductPanel.h"
#include "game/ui/PanelBase.h"
#include "game/ui/UIElementAnim.h"
#include "game/ui/UIManager.h"
#include "tests/support/EngineTest.h"

using namespace game;

namespace {

// Nothing is animated; the calls are counted, and the time an entrance or exit takes comes from
// the duration set on it.
struct FakeAnim : UIElementAnim {
  int shows = 0, hides = 0;
  void Show() override { ++shows; }
  void Hide() override { ++hides; }
};

// A screen with its own set-up, as screen classes override ActiveMe.
struct SetUpPanel : PanelBase {
  int setUps = 0;
  // The base class does the real work and takes over the callback. The counter shows that the
  // manager went through the override.
  void ActiveMe(Action callBack) override {
    PanelBase::ActiveMe(std::move(callBack));
    ++setUps;
  }
};

// It tells whether a child of a panel that was built switched off has been woken, and how many
// times.
struct AwakeCounter : engine::Component {
  int awakes = 0;
  void Awake() override { ++awakes; }
};

class PanelManager : public enginetest::EngineTest {
 protected:
  // A manager with a SetUpPanel for `type` carrying one FakeAnim of `duration`.
  SetUpPanel* Build(TypePanelUI type, float duration, bool on) {
    engine::BuildScope scope;
    auto* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    auto* go = engine::GameObject::Create(ToString(type));
    panel_ = go->AddComponent<SetUpPanel>();
    anim_ = engine::GameObject::Create("Anim", go->transform())->AddComponent<FakeAnim>();
    anim_->SetDuration(duration);
    panel_->m_elementAnims.push_back(anim_);
    // The starting state is set inside the scope, before the manager registers the panel.
    go->SetActive(on);
    ui->_panelDTOs.push_back(PanelDTO::Make(type, panel_));
    return panel_;
  }
  static bool On(PanelBase* p) { return p->gameObject()->activeSelf(); }

  SetUpPanel* panel_ = nullptr;
  FakeAnim* anim_ = nullptr;
};

TEST_F(PanelManager, ShowingAPanelThatIsOnRunsItsSetUpAndEntranceAgain) {
  auto* panel = Build(TypePanelUI::PanelStart, 0.2f, true);
  Frames(1);
  int first = 0, second = 0;
  UIManager::I()->Show(TypePanelUI::PanelStart, [&] { ++first; }, 0.f);
  // The second call comes before the first entrance is over. It must not swallow the first
  // callback: at 0.1 s none has run, and at 0.3 s, past the duration of 0.2 s, both have run once.
  UIManager::I()->Show(TypePanelUI::PanelStart, [&] { ++second; }, 0.f);
  EXPECT_EQ(panel->setUps, 2);
  EXPECT_EQ(anim_->shows, 2);
  Seconds(0.1f);
  EXPECT_EQ(first + second, 0) << "called back before the entrance had its time";
  Seconds(0.2f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(On(panel));
}

TEST_F(PanelManager, HideThenShowWithinTheExitTimeEndsOffWithBothCallbacks) {
  auto* panel = Build(TypePanelUI::PanelSetting, 0.5f, true);
  Frames(1);
  bool hidden = false, shown = false;
  UIManager::I()->Hide(TypePanelUI::PanelSetting, [&] { hidden = true; });
  Seconds(0.1f);
  EXPECT_TRUE(On(panel)) << "still on while its exit plays";
  // Showing the panel does not cancel the running hide. That one ends at 0.5 s and switches the
  // panel off, while the entrance begun at 0.1 s still calls back at about 0.6 s, so both
  // callbacks run.
  UIManager::I()->Show(TypePanelUI::PanelSetting, [&] { shown = true; }, 0.f);
  EXPECT_TRUE(On(panel));
  Seconds(1.f);
  EXPECT_FALSE(On(panel)) << "the hide timer still switches it off";
  EXPECT_TRUE(hidden);
  EXPECT_TRUE(shown);
  EXPECT_EQ(anim_->hides, 1);
}

TEST_F(PanelManager, HidingAPanelAlreadyOffStillPlaysTheExitAndCallsBack) {
  auto* panel = Build(TypePanelUI::PanelNoAds, 0.2f, false);
  Frames(1);
  bool done = false;
  // The exit plays and the callback comes after the 0.2 s even though there is nothing to switch
  // off, so a caller that waits for it is not left hanging.
  UIManager::I()->Hide(TypePanelUI::PanelNoAds, [&] { done = true; });
  Seconds(0.3f);
  EXPECT_TRUE(done);
  EXPECT_EQ(anim_->hides, 1);
  EXPECT_FALSE(On(panel));
}

TEST_F(PanelManager, WithoutElementsTheCallbackComesOnTheNextTweenUpdate) {
  Build(TypePanelUI::PanelRating, 0.f, false);
  // With no elements there is no time to wait for, yet the callback must still not run inside Show
  // itself. Callers can rely on Show having returned first.
  panel_->m_elementAnims.clear();
  Frames(1);
  bool done = false;
  UIManager::I()->Show(TypePanelUI::PanelRating, [&] { done = true; }, 0.f);
  EXPECT_FALSE(done);
  EXPECT_TRUE(On(panel_)) << "switched on at once";
  Frames(1);
  EXPECT_TRUE(done);
}

TEST_F(PanelManager, ADelayedShowWaitsItsDelayAndAZeroDelayDoesNot) {
  auto* panel = Build(TypePanelUI::PanelGameOver, 0.f, false);
  Frames(1);
  UIManager::I()->Show(TypePanelUI::PanelGameOver, nullptr, 0.75f);
  // The delay of 0.75 s is closed in from both sides: off at 0.7 s, on at 0.8 s.
  Seconds(0.7f);
  EXPECT_FALSE(On(panel));
  Seconds(0.1f);
  EXPECT_TRUE(On(panel));

  panel->gameObject()->SetActive(false);
  // No frame passes before the check, so a zero delay has to switch the panel on within the call.
  UIManager::I()->Show(TypePanelUI::PanelGameOver, nullptr, 0.f);
  EXPECT_TRUE(On(panel));
}

TEST_F(PanelManager, ADelayedShowDiesWithAReloadedScene) {
  int callbacks = 0;
  // The builder runs again on each load, so panel_ and anim_ then point into the newest scene.
  engine::SceneManager::RegisterScene(1, "Game", [this] { Build(TypePanelUI::PanelGameOver, 0.f, false); });
  engine::SceneManager::LoadScene(1);
  Frames(1);
  UIManager::I()->Show(TypePanelUI::PanelGameOver, [&] { ++callbacks; }, 0.75f);
  Seconds(0.3f);
  // The reload comes 0.3 s into the delay of 0.75 s. The second that follows goes well past the
  // time when the old show was due, so a surviving timer would have switched the new panel on or
  // called back.
  engine::SceneManager::LoadScene(1);
  Seconds(1.f);
  // The panel is fetched from the current manager, as the one from before the reload is gone.
  auto* fresh = UIManager::I()->GetPanel<PanelBase>(TypePanelUI::PanelGameOver);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(On(fresh));
  EXPECT_EQ(callbacks, 0);
}

TEST_F(PanelManager, UnregisteredAndDuplicateIdentifiersWarn) {
  engine::LogCapture log;
  PanelBase* second = nullptr;
  {
    engine::BuildScope scope;
    auto* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    auto* a = engine::GameObject::Create("A")->AddComponent<PanelBase>();
    second = engine::GameObject::Create("B")->AddComponent<PanelBase>();
    ui->_panelDTOs = {PanelDTO::Make(TypePanelUI::PanelStart, a), PanelDTO::Make(TypePanelUI::PanelStart, second)};
  }
  // The warning is already logged when the scope closes, without a frame in between. The texts are
  // compared as they are logged, spacing included.
  EXPECT_TRUE(log.Contains("PanelStarthas been register !", engine::LogLevel::Warning));
  EXPECT_NE(UIManager::I()->GetPanel<PanelBase>(TypePanelUI::PanelStart), second) << "first registration wins";

  bool called = false;
  // For an identifier without a panel the callback is dropped, so a caller must not count on it to
  // go on.
  UIManager::I()->Show(TypePanelUI::PanelPause, [&] { called = true; }, 0.f);
  UIManager::I()->Hide(TypePanelUI::PanelDailyReward, [&] { called = true; });
  Frames(2);
  EXPECT_TRUE(log.Contains("PanelPause not register", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("PanelDailyRewardnot register", engine::LogLevel::Warning));
  EXPECT_FALSE(called);
}

TEST_F(PanelManager, RegistrationWakesTheProductScreenHiddenAndSwitchesToolsOff) {
  AwakeCounter* productChild = nullptr;
  PanelBase* tools = nullptr;
  PanelBase* product = nullptr;
  {
    engine::BuildScope scope;
    auto* productGo = engine::GameObject::Create("Product");
    product = productGo->AddComponent<ProductPanel>();
    productChild = engine::GameObject::Create("Child", productGo->transform())->AddComponent<AwakeCounter>();
    // The product screen is switched off inside the scope, so its child would stay asleep if
    // registration did not wake it. It must wake once and the screen must still end up off, while
    // the tools screen is built on and gets switched off.
    productGo->SetActive(false);
    tools = engine::GameObject::Create("Tools")->AddComponent<PanelBase>();
    auto* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
    ui->_panelDTOs = {PanelDTO::Make(TypePanelUI::PanelProduct, product),
                      PanelDTO::Make(TypePanelUI::PanelTools, tools)};
  }
  EXPECT_EQ(productChild->awakes, 1);
  EXPECT_FALSE(On(product));
  EXPECT_FALSE(On(tools));
  EXPECT_NE(UIManager::I()->GetPanel<ProductPanel>(TypePanelUI::PanelProduct), nullptr);
  // Asking for a panel under the wrong class gives null and not a wrongly cast pointer, so callers
  // can test the result.
  EXPECT_EQ(UIManager::I()->GetPanel<ProductPanel>(TypePanelUI::PanelTools), nullptr) << "another class";
}

}  // namespace

#include "engine/automation/ScriptRunner.h"
#include "engine/automation/Snapshot.h"
#include "game/scenes/Automation.h"

namespace {

TEST_F(PanelManager, ScriptsWaitForAPanelAndSeeThePanelsThatAreOn) {
  RegisterGameAutomation();
  engine::ScriptHost host;
  // The runner passes time through this step, one engine frame per call. Returning true lets the
  // script go on.
  host.step = [] {
    engine::Engine::Tick(enginetest::kFrame);
    return true;
  };
  // No manager has been built yet, and the snapshot must still give an empty list.
  EXPECT_EQ(engine::Snapshot::Take()["panels_on"], nlohmann::ordered_json::array());
  Build(TypePanelUI::PanelGameOver, 0.f, false);
  Frames(1);
  UIManager::I()->Show(TypePanelUI::PanelGameOver, nullptr, 0.75f);
  // The script waits for up to 1 s and the panel comes on after 0.75 s, so the run ends with 0.
  // With a shorter limit it would end as the first failure below does.
  EXPECT_EQ(engine::ScriptRunner::Run("until PanelGameOver 1\n", host), 0);
  EXPECT_EQ(engine::Snapshot::Take()["panels_on"], (nlohmann::ordered_json{"PanelGameOver"}));

  struct Case {
    const char* script;
    const char* error;
  };
  // The three failures are a wait that runs out, a name that is no panel identifier, and a missing
  // argument. Each message begins with the script line, 1 here because the scripts have a single
  // line.
  const Case failures[] = {
      {"until PanelGameWin 0.5\n", "script:1: until: PanelGameWin not on after 0.5 s"},
      {"until PanelNope\n", "script:1: until: expected a TypePanelUI member, got 'PanelNope'"},
      {"until\n", "script:1: until: expected PANEL [S]"},
  };
  for (const auto& f : failures) {
    EXPECT_EQ(engine::ScriptRunner::Run(f.script, host), 1) << f.script;
    EXPECT_EQ(engine::ScriptRunner::lastError(), f.error);
  }
}

}  // namespace
