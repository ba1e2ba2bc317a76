/*
 * Paints one tool slot and handles a tap on it. LoadUI stores the tool and chooses between full
 * colour, silhouette and question mark; ClickMe hands the slot to the owning ToolPanel, then
 * equips an unlocked tool or sets the panel to its unlock button or mission text. Both ask the
 * save data through SavedUnlocked, not _isUnlock, so they follow the current save. LoadUI has to
 * run first, as a tap selects nothing until _hasTool is set.
 */
#include "game/economy/UIToolItem.h"

#include "game/core/DataManager.h"
#include "game/economy/ToolConfig.h"
#include "game/economy/ToolPanel.h"
#include "game/play/ToolIcon.h"
#include "game/services/ServicesManager.h"

namespace game {

namespace {

// The id indexes the saved list directly, so an id outside it counts as locked: with 5 saved
// entries, id 5 is locked.
bool SavedUnlocked(int id) {
  const auto& saved = DataManager::I()->GameData().toolData;
  return id >= 0 && static_cast<size_t>(id) < saved.size() && saved[static_cast<size_t>(id)]._isUnlocked;
}

void SetOn(const engine::Ref<engine::GameObject>& go, bool on) {
  if (auto* g = go.Get()) g->SetActive(on);
}

}  // namespace

void UIToolItem::Awake() {
  if (!_myButton) _myButton = gameObject()->GetComponent<engine::ui::Button>();
}

ToolPanel* UIToolItem::Panel() {
  if (!_panel) _panel = GetComponentInParent<ToolPanel>();
  return _panel.Get();
}

void UIToolItem::LoadUI(const ToolDTO& dTO) {
  // _hasTool forces the first load even if the default _dTO already carries the same id.
  if (!_hasTool || _dTO._id != dTO._id) {
    _dTO = dTO;
    _hasTool = true;
    if (auto* icon = _icon.Get()) icon->SetSprite(ToolIcon::Get(dTO._toolDrill));
    if (ToolConfig::CheckIsMission(dTO)) _isRareScrew = true;
  }
  SetOn(_iconInfo, false);
  SetOn(_iconQuestion, false);
  auto* icon = _icon.Get();
  if (SavedUnlocked(_dTO._id)) {
    _isUnlock = true;
    if (icon) {
      icon->gameObject()->SetActive(true);
      icon->SetColor(engine::Color::white());
    }
  } else if (_isRareScrew) {
    SetOn(_iconQuestion, true);
    if (icon) icon->gameObject()->SetActive(false);
  } else if (icon) {
    icon->gameObject()->SetActive(true);
    icon->SetColor(engine::Color{0.f, 0.f, 0.f, 0.25f});
  }
  SetOn(_objCurrentUse, _dTO._id == DataManager::I()->GameData().toolSelected);
  auto* panel = Panel();
  SetOn(_objSelected, panel && _dTO._id == panel->IDSelect());
}

void UIToolItem::ClickMe() {
  auto* panel = Panel();
  if (panel && _hasTool) {
    panel->SetItemSelect(this);
    if (SavedUnlocked(_dTO._id)) {
      auto* data = DataManager::I();
      data->GameData().toolSelected = _dTO._id;
      data->SaveData();
      panel->DisableButtonUnlock();
      panel->HideDesMission();
    } else if (_isRareScrew) {
      panel->DisableButtonUnlock();
      panel->ShowMission(_dTO);
    } else {
      panel->EnableButtonUnlock();
      // The line speaks of the mission tool selected before.
      panel->HideDesMission();
    }
    panel->SetUpUI();
  }
  // The click is reported even when the slot has no panel or tool.
  ServicesManager::I()->ButtonClick("PanelTool", "Button_SelectTool");
}

}  // namespace game
