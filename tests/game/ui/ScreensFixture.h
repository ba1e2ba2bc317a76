#pragma once
// A game scene with the real interface (canvas, home, HUD, overlay) over small catalogues, a
// 540 x 960 window and the bundled fonts.
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIEventSystem.h"
#include "game/scenes/GameSceneUI.h"
#include "game/scenes/LoadingScreen.h"
#include "game/ui/PanelAllGame.h"
#include "game/ui/StartPanelScript.h"
#include "game/ui/UIAllGame.h"
#include "tests/game/ui/UiGameFixture.h"

namespace screenstest {

using namespace gametest;

class ScreensFixture : public UiGameFixture {
 protected:
  /// Loads scene 1 built from `c` with the game's interface; `extra` may add rows to the panel
  /// table (panels of other screens) before the manager wakes.
  void LoadScreens(const Catalogue& c, std::function<void(UIManager&)> extra = nullptr) {
    catalogue_ = c;
    extra_ = std::move(extra);
    RegisterStubModel();
    engine::SceneManager::RegisterScene(1, "Game", [this] {
      AddStores(catalogue_);
      BuildCurtain();
      auto* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
      BuildGameUI(*ui);
      if (extra_) extra_(*ui);
      engine::GameObject::Create("GamePlayMananager")->AddComponent<GamePlayMananager>();
    });
    engine::SceneManager::LoadScene(1);
    Frames(2);
  }

  /// A reload through the curtain, as the screens do it; done once uncovered.
  void ReloadCovered() {
    Flow()->RestartGame(0.f, nullptr);
    Seconds(1.f);
  }

  /// A plain panel for `type`, off, as another screen's builder would add it.
  static void AddPlainPanel(UIManager& ui, TypePanelUI type) {
    auto* go = engine::GameObject::Create(ToString(type));
    auto* panel = go->AddComponent<PanelBase>();
    go->SetActive(false);
    ui._panelDTOs.push_back(PanelDTO::Make(type, panel));
  }

  static StartPanelScript* Home() { return UIManager::I()->GetPanel<StartPanelScript>(TypePanelUI::PanelStart); }
  static PanelAllGame* Overlay() { return UIManager::I()->GetPanel<PanelAllGame>(TypePanelUI::PanelAllGame); }

  std::function<void(UIManager&)> extra_;
};

}  // namespace screenstest
