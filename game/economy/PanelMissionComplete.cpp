/*
 * Announces the tool a finished mission earned and leads to its page in the collection. RewardTool
 * resolves Static::IDRewardMission against ToolConfig when the panel shows and again on the click,
 * so both agree as long as that id does not change in between.
 */
#include "game/economy/PanelMissionComplete.h"

#include "game/core/Static.h"
#include "game/economy/ToolConfig.h"
#include "game/economy/ToolPanel.h"
#include "game/play/ToolIcon.h"
#include "game/services/ServicesManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

// The id serves as an index into the table. A negative or too large one gives null, which the
// callers turn into no icon, an empty kind text or page 1.
const ToolDTO* RewardTool() {
  const auto& tools = ToolConfig::I()->ToolsConfigs();
  int id = Static::IDRewardMission;
  return id >= 0 && static_cast<size_t>(id) < tools.size() ? &tools[static_cast<size_t>(id)] : nullptr;
}

}  // namespace

void PanelMissionComplete::ActiveMe(Action callBack) {
  PanelBase::ActiveMe(std::move(callBack));
  const ToolDTO* tool = RewardTool();
  if (auto* icon = _icon.Get()) icon->SetSprite(tool ? ToolIcon::Get(tool->_toolDrill) : nullptr);
  if (auto* kind = _tmpToolKind.Get()) kind->SetText(tool ? ToString(tool->_typeTool) + " tool" : "");
  Static::IsMissionCompleted = false;
}

void PanelMissionComplete::ClickUse() {
  Static::IsMissionCompleted = false;
  auto* ui = UIManager::I();
  ui->Show(TypePanelUI::PanelTools, nullptr, 0.f);
  ui->Hide(TypePanelUI::PanelMissionComplete, nullptr);
  // The page of the earned tool's kind (mission tools are Rare as authored today).
  const ToolDTO* tool = RewardTool();
  if (auto* tools = ui->GetPanel<ToolPanel>(TypePanelUI::PanelTools))
    tools->RedirectToPage(tool ? static_cast<int>(tool->_typeTool) : 1);
}

}  // namespace game
