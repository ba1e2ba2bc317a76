/*
 * Passes opening and closing on to the base panel and handles the two buttons. Closing goes
 * through the panel manager rather than straight to DeActiveMe, and each button reports its click
 * after it has acted.
 */
#include "game/ui/SettingPanelScript.h"

#include "engine/platform/Application.h"
#include "game/services/ServicesManager.h"
#include "game/ui/UIManager.h"

namespace game {

void SettingPanelScript::ActiveMe(Action callBack) { PanelBase::ActiveMe(std::move(callBack)); }

void SettingPanelScript::DeActiveMe(Action callBack) { PanelBase::DeActiveMe(std::move(callBack)); }

void SettingPanelScript::ClickClose() {
  UIManager::I()->Hide(TypePanelUI::PanelSetting, nullptr);
  ServicesManager::I()->ButtonClick("PanelSetting", "Button_CloseSettingPanel");
}

void SettingPanelScript::ClickOpenPrivacy() {
  // The opener refuses anything but http, https and market links.
  engine::Application::OpenURL(_privacyUrl);
  ServicesManager::I()->ButtonClick("PanelSetting", "Button_OpenPrivacy");
}

}  // namespace game
