#include "game/services/AdsManager.h"

#include "game/ui/UIManager.h"

namespace game {

void AdsManager::OnRewardedVideoFailedToPlayEvent() {
  UIManager::I()->Show(TypePanelUI::PanelNoAds, nullptr, 0.f);
  RequestReward();
}

}  // namespace game
