/*
 * Builds one game scene that panel tests run in. LoadPanels stores the catalogue and options,
 * registers a builder for scene 1 and loads it; the builder hands the same list of panel rows
 * first to the plain panels and then to BuildPanels. The static helpers then ask the current
 * UIManager for a panel by its type. Because the builder reads the stored members, a later load of
 * scene 1 is built with the same setup.
 */
#pragma once
// Fixture for the end-of-level and pop-up panels: a game scene with the real panels built by
// BuildPanels under a canvas, plain panels for the other identifiers, and a stand-in upgrade layer.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIAutomation.h"
#include "game/economy/PanelUnlockRareTool.h"
#include "game/services/AdsManager.h"
#include "game/ui/LosePanelScript.h"
#include "game/ui/MascotPanel.h"
#include "game/ui/PanelNoAds.h"
#include "game/ui/PanelRating.h"
#include "game/ui/PanelTutorial.h"
#include "game/scenes/PanelsBuilder.h"
#include "game/ui/SettingPanelScript.h"
#include "game/ui/WinPanelScript.h"
#include "tests/game/ui/UiGameFixture.h"

namespace gametest {

// Read while the scene is being built, so a change after LoadPanels shows only at the next load.
// Standing outside the fixture lets LoadPanels default its argument to {}: a nested type's member
// defaults are not usable until the enclosing class is complete.
struct PanelsOptions {
  bool rarePanel = true;
  bool devTools = false;
  std::string privacyUrl = kPrivacyPolicyUrl;
};

class PanelsFixture : public UiGameFixture {
 protected:
  using Options = PanelsOptions;

  // The members must be set before the load, since the builder captures only this and reads them
  // when it runs. Two frames have already passed when this returns.
  void LoadPanels(const Catalogue& c, Options options = {}) {
    catalogue_ = c;
    options_ = options;
    RegisterStubModel();
    engine::SceneManager::RegisterScene(1, "Game", [this] {
      AddStores(catalogue_);
      auto* ui = engine::GameObject::Create("UIManager")->AddComponent<UIManager>();
      auto* canvas = engine::ui::Canvas::Create("Canvas");
      auto* root = canvas->transform();
      // Sets the panel's active state and adds its row; without a row the panel is not in the
      // manager's list.
      auto plain = [&](TypePanelUI type, PanelBase* panel, bool on) {
        panel->gameObject()->SetActive(on);
        ui->_panelDTOs.push_back(PanelDTO::Make(type, panel));
      };
      auto make = [&](TypePanelUI type) { return engine::ui::RectTransform::Create(ToString(type), root)->gameObject(); };
      auto* start = make(TypePanelUI::PanelStart);
      plain(TypePanelUI::PanelStart, start->AddComponent<PanelBase>(), true);
      // The home screen's upgrade holder, a layer of its own.
      auto* cards = engine::ui::RectTransform::Create("Upgrades", start->transform());
      cards->SetSizeDelta({900.f, 300.f});
      cards->SetAnchoredPosition({0.f, -500.f});
      auto* layer = cards->gameObject()->AddComponent<engine::ui::Canvas>();
      plain(TypePanelUI::PanelAllGame, make(TypePanelUI::PanelAllGame)->AddComponent<PanelBase>(), true);
      plain(TypePanelUI::PanelInGame, make(TypePanelUI::PanelInGame)->AddComponent<PanelInGame>(), false);
      plain(TypePanelUI::PanelProduct, make(TypePanelUI::PanelProduct)->AddComponent<ProductPanel>(), false);
      for (auto type : {TypePanelUI::PanelTools, TypePanelUI::PanelSpecialLevel, TypePanelUI::PanelUnlockChapter,
                        TypePanelUI::PanelOfflineEarning, TypePanelUI::PanelMissionComplete})
        plain(type, make(type)->AddComponent<PanelBase>(), false);
      // Leaving this row out is how a test gets a game with no rare tool panel.
      if (options_.rarePanel)
        plain(TypePanelUI::PanelUnlockRareTool, make(TypePanelUI::PanelUnlockRareTool)->AddComponent<PanelUnlockRareTool>(),
              false);
      PanelsSetup setup;
      setup.root = root;
      // The address of the live list, so the real panels join the plain ones already in it.
      setup.rows = &ui->_panelDTOs;
      setup.upgradeCardsLayer = layer;
      setup.privacyUrl = options_.privacyUrl;
      setup.devTools = options_.devTools;
      BuildPanels(setup);
      engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
      engine::GameObject::Create("GamePlayMananager")->AddComponent<GamePlayMananager>();
      engine::GameObject::Create("GameMaster")->AddComponent<GameMaster>();
    });
    engine::SceneManager::LoadScene(1);
    Frames(2);
  }

  // Null while there is no UIManager. The panel belongs to the current scene, so fetch it again
  // after a reload.
  template <class T>
  static T* Panel(TypePanelUI type) {
    auto* ui = UIManager::Current();
    return ui ? ui->GetPanel<T>(type) : nullptr;
  }
  static WinPanelScript* WinPanel() { return Panel<WinPanelScript>(TypePanelUI::PanelGameWin); }
  static LosePanelScript* LosePanel() { return Panel<LosePanelScript>(TypePanelUI::PanelGameOver); }

  /// A video is loaded and the service is up (the first-play flag decides the win screen's offer).
  static void VideoReady(bool ready = true) {
    // Needs the scene loaded, as the builder creates the AdsManager.
    AdsManager::I()->_isInitialized = ready;
    AdsManager::I()->_isVideoLoaded = ready;
  }
  static void PastFirstPlay() { engine::PlayerPrefs::SetInt("FIRST_PLAY_1", 1); }


  // Kept as a member because the builder can run again long after LoadPanels has returned.
  Options options_;
};

}  // namespace gametest
