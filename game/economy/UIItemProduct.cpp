/*
 * Fills one product tile from a level and the saved progress, and handles taps on it. LoadUI
 * copies the level and sets every mark; the click handlers then work from that copy, and ClickMe
 * reads the video overlay's active state to learn whether the level is still to be unlocked. Both
 * routes into a level end in PlayFromLobby, the video route only after it has written the unlock
 * to the save.
 */
#include "game/economy/UIItemProduct.h"

#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/LevelManager.h"
#include "game/core/UtilGame.h"
#include "game/core/Saturating.h"
#include "game/economy/ProductPanel.h"
#include "game/economy/ToolConfig.h"
#include "game/economy/UIPageProduct.h"
#include "game/play/ProductIcon.h"
#include "game/services/AdsManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/PanelAllGame.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

void SetOn(const engine::Ref<engine::GameObject>& go, bool on) {
  if (auto* g = go.Get()) g->SetActive(on);
}

const ProductData* Saved(int id) {
  const auto& products = DataManager::I()->GameData().productData;
  // The pointer leads into the saved list, so it is for immediate use: resizing the list would
  // invalidate it.
  return id >= 0 && static_cast<size_t>(id) < products.size() ? &products[static_cast<size_t>(id)] : nullptr;
}

// Plays level `id` from the lobby: the product screen closes onto the home screen.
void PlayFromLobby(int id) {
  auto* flow = GamePlayMananager::I();
  // InitGame is given no level, so the level to play has to be set before it.
  flow->SetLevel_Playing(id);
  flow->InitGame();
  auto* ui = UIManager::I();
  if (auto* overlay = ui->GetPanel<PanelAllGame>(TypePanelUI::PanelAllGame)) overlay->HideTittlePanel();
  ui->Hide(TypePanelUI::PanelProduct, nullptr);
}

}  // namespace

void UIItemProduct::Awake() {
  if (!_myButton) _myButton = gameObject()->GetComponent<engine::ui::Button>();
}

void UIItemProduct::LoadUI(const LevelDTO* dTO, int i, UIPageProduct* uIPageProduct) {
  // The index counts from 0 and the label from 1, so index 12 shows as 13.
  if (auto* label = _tmpLevel.Get()) label->SetText(std::to_string(i + 1));
  _uIPageProduct = uIPageProduct;
  auto* button = _myButton.Get();
  auto* icon = _imgIcon.Get();
  if (!dTO) {
    // _dTO keeps the level of an earlier load, so this flag is what stops the click handlers from
    // using it. The marks are switched off one by one for the same reason: the tile may have shown
    // a level before.
    _hasLevel = false;
    if (auto* label = _tmpLevel.Get()) label->gameObject()->SetActive(false);
    SetOn(_objComingsoon, true);
    if (icon) icon->gameObject()->SetActive(false);
    SetOn(_objIsPass, false);
    SetOn(_objIsCurentLevel, false);
    SetOn(_objWatchAds, false);
    if (auto* earning = _tmpMaxEarning.Get()) earning->gameObject()->SetActive(false);
    if (button) button->SetInteractable(false);
    return;
  }
  _dTO = *dTO;
  _hasLevel = true;
  if (auto* label = _tmpLevel.Get()) label->gameObject()->SetActive(true);
  SetOn(_objComingsoon, false);
  auto* flow = GamePlayMananager::I();
  SetOn(_objIsCurentLevel, flow->Level_Playing() == _dTO.id);
  if (icon) {
    icon->gameObject()->SetActive(true);
    icon->SetSprite(ProductIcon::Get(_dTO.modelGame));
  }
  if (auto* earning = _tmpMaxEarning.Get()) {
    earning->gameObject()->SetActive(true);
    earning->SetText(UtilGame::FormatMoneyUnit(flow->GetEarningCoin(_dTO, 1.f)));
  }
  // A level without a saved entry shows neither the passed mark nor the video overlay.
  const ProductData* saved = Saved(_dTO.id);
  SetOn(_objIsPass, saved && saved->_isPass);
  bool reachable = LevelManager::I()->FindHigherLevelCanPlay() >= _dTO.id;
  if (button) button->SetInteractable(reachable);
  if (icon) icon->SetColor(reachable ? engine::Color::white() : engine::Color{0.f, 0.f, 0.f, 0.25f});
  // With LEVEL() at 20, a level with id 14 still locked in the save gets the overlay, while id 25
  // does not, whatever its saved flag.
  SetOn(_objWatchAds, flow->LEVEL() >= _dTO.id && saved && !saved->_isUnlocked);
}

void UIItemProduct::ClickMe() {
  auto* overlay = _objWatchAds.Get();
  // While the overlay is up a tap on the tile starts nothing, and ClickWatchAds is the way in. A
  // tile with no overlay object counts as not skipped.
  bool skippedSpecial = overlay && overlay->activeSelf();
  if (_hasLevel && GamePlayMananager::I()->LEVEL() >= _dTO.id && !skippedSpecial) PlayFromLobby(_dTO.id);
  ServicesManager::I()->ButtonClick("PanelProduct", "Button_SelectProduct");
}

void UIItemProduct::ClickWatchAds() {
  if (_hasLevel) {
    int id = _dTO.id;
    engine::Ref<UIPageProduct> page(_uIPageProduct);
    // The callback captures the id and a page Ref instead of this, since the tile may show another
    // level or be gone when it runs.
    AdsManager::I()->ShowReward("ad_rewardothers", "Unlock Special Level", [id, page] {
      auto* data = DataManager::I();
      auto& products = data->GameData().productData;
      if (id < 0 || static_cast<size_t>(id) >= products.size()) return;
      // Set before the reload, because LoadUI reads this flag to take the overlay down.
      products[static_cast<size_t>(id)]._isUnlocked = true;
      if (auto* p = page.Get()) p->ReloadItem(id);
      PlayFromLobby(id);
      // Counted before the mission check, which compares this counter with the targets.
      SaturatingIncrement(data->MissionData().unlockSpecialLevel);
      ToolConfig::I()->CheckMissionCompleted();
      // The mission check saves only when a tool was earned, so the unlock and the count need this
      // save of their own.
      data->SaveData();
    });
  }
  ServicesManager::I()->ButtonClick("ProductPanel", "Button_UnlockSpecialLevel");
}

}  // namespace game
