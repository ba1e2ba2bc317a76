/*
 * Applies the frame rate on each start, then runs the absence checks behind Static::IsFirstOpen,
 * which lets them through once per process. Both checks use one time span, measured from the saved
 * quit time.
 */
#include "game/core/GameMaster.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/Static.h"
#include "game/core/TimeText.h"
#include "game/economy/ToolConfig.h"
#include "game/ui/PanelBase.h"
#include "game/ui/UIManager.h"
#include "game/core/Saturating.h"

namespace game {

void GameMaster::Start() {
  engine::Application::SetTargetFrameRate(60);
  if (Static::IsFirstOpen) return;
  Static::IsFirstOpen = true;

  auto* data = DataManager::I();
  // Empty when no time span could be worked out, and then neither check below acts.
  auto away = TimeText::SecondsSince(data->GameData().timeQuitGame);

  // Level 1 with its first-play mark unset keeps the pop-up away.
  bool tutorialPending = GamePlayMananager::I()->Level_Playing() == 1 &&
                         engine::PlayerPrefs::GetInt("FIRST_PLAY_" + std::to_string(1), 0) == 0;
  if (!tutorialPending && away && *away >= 3 * 60) {
    auto* panel = UIManager::I()->GetPanel<PanelBase>(TypePanelUI::PanelOfflineEarning);
    bool open = panel && panel->gameObject()->activeSelf();
    if (!open) UIManager::I()->Show(TypePanelUI::PanelOfflineEarning, nullptr, 0.f);
  }
  // An absence of 30 hours passes both checks, while one of 10 minutes passes just the first.
  if (away && *away >= 24 * 3600) {
    SaturatingIncrement(data->MissionData().consuccutiveDay);
    ToolConfig::I()->CheckMissionCompleted();
    data->SaveData();
  }
}

}  // namespace game
