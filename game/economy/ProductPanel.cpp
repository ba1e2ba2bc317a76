/*
 * Shows the levels as one page per chapter and lets a video unlock the next chapter. Awake
 * subscribes to the scroll view, and Init fills the pages and picks the starting one. After that
 * the view reports page changes to OnPageChange, which keeps _currentPage, the title and the
 * arrows in step. The two pop-ups share OpenPopUp and ClosePopUp, which rely on each pop-up's
 * parent object being its backdrop.
 */
#include "game/economy/ProductPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/Shortcuts.h"
#include "game/core/Constrains.h"
#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/LevelManager.h"
#include "game/core/Saturating.h"
#include "game/economy/ToolConfig.h"
#include "game/services/AdsManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/PanelAllGame.h"
#include "game/ui/UIManager.h"

namespace game {

namespace tw = engine::tween;

namespace {

PanelAllGame* Overlay() { return UIManager::I()->GetPanel<PanelAllGame>(TypePanelUI::PanelAllGame); }

// Null for a missing pop-up or one without a parent; callers then leave the backdrop alone.
engine::GameObject* BackdropOf(engine::GameObject* popUp) {
  auto* parent = popUp ? popUp->transform()->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

void SetBackdropOn(const engine::Ref<engine::GameObject>& popUp, bool on) {
  if (auto* backdrop = BackdropOf(popUp.Get())) backdrop->SetActive(on);
}

void OpenPopUp(const engine::Ref<engine::GameObject>& popUp) {
  auto* p = popUp.Get();
  if (!p) return;
  if (auto* backdrop = BackdropOf(p)) backdrop->SetActive(true);
  auto* t = p->transform();
  // Stops a close still under way: its shrinking would fight the opening, and its completion would
  // switch the backdrop off under the reopened pop-up.
  tw::Kill(t);
  t->SetLocalScale(engine::Vector3{0.f});
  tw::DOScale(t, 1.f, 0.25f);
}

void ClosePopUp(const engine::Ref<engine::GameObject>& popUp) {
  auto* p = popUp.Get();
  if (!p) return;
  auto* t = p->transform();
  tw::Kill(t);
  // Held through a Ref because the tween ends 0.25 s later, when the object may no longer exist.
  // The backdrop stays on until then so that the shrinking remains visible.
  engine::Ref<engine::GameObject> backdrop(BackdropOf(p));
  tw::DOScale(t, 0.f, 0.25f).OnComplete([backdrop] {
    if (auto* b = backdrop.Get()) b->SetActive(false);
  });
}

}  // namespace

void ProductPanel::Awake() {
  // The flag keeps a repeated Awake from adding a second listener, which would handle each page
  // change twice.
  if (auto* view = horizontalScroll.Get(); view && !_listening) {
    _listening = true;
    view->OnPageChanged.AddListener(this, [this](int page) { OnPageChange(page); });
  }
}

void ProductPanel::ActiveMe(Action callBack) {
  PanelBase::ActiveMe(std::move(callBack));
  Init();
}

void ProductPanel::DeActiveMe(Action callBack) { PanelBase::DeActiveMe(std::move(callBack)); }

void ProductPanel::Init() {
  int pages = PageCount();
  // Levels count from 0, so with 5 levels a chapter, for example, level 12 gives 12 / 5 = 2.4 and
  // opens page 2, the third.
  auto start = static_cast<int>(
      std::floor(static_cast<float>(GamePlayMananager::I()->Level_Playing()) /
                 static_cast<float>(Constrains::TotalLevelInOneChapter)));
  // The inner max keeps the upper bound at 0 when there are no pages; std::clamp needs its bounds
  // in order.
  start = std::clamp(start, 0, std::max(0, pages - 1));
  // A pop-up left open at the last closing must not greet the player again.
  SetBackdropOn(_bgUnlockChapterAds, false);
  SetBackdropOn(_bgCannotUnlock, false);
  if (auto* overlay = Overlay()) overlay->ShowTittlePanel(TypePanelUI::PanelProduct);
  SetUpUI();
  if (auto* view = horizontalScroll.Get()) {
    view->SetStartingPage(start);
    view->GoToPage(start);
  }
  // Called directly as well, so the title, arrows and _currentPage are right even without a scroll
  // view or a change event.
  OnPageChange(start);
}

void ProductPanel::SetUpUI() {
  const auto& levels = LevelManager::I()->LevelDTOs();
  for (size_t p = 0; p < _uiPageProducts.size(); ++p)
    if (auto* page = _uiPageProducts[p].Get()) page->LoadLUI(static_cast<int>(p), levels);
}

void ProductPanel::OnPageChange(int value) {
  _currentPage = value;
  if (auto* title = _tmpPageNumber.Get()) title->SetText("Factory " + std::to_string(value + 1));
  if (auto* prev = _previousButton.Get()) prev->SetActive(value != 0);
  // Page numbers start at 0: of 3 pages, page 2 is the last and hides the next arrow. With no more
  // than one page both arrows are hidden on page 0.
  if (auto* next = _nextButton.Get()) next->SetActive(value < PageCount() - 1);
}

void ProductPanel::GotoPage(int page) {
  if (auto* view = horizontalScroll.Get()) view->ScrollToPage(page);
}

void ProductPanel::OpenNeedMoreMoney() { OpenPopUp(_bgUnlockChapterAds); }

void ProductPanel::ShowPopUpCannotUnlockChapter() { OpenPopUp(_bgCannotUnlock); }

void ProductPanel::ClickWatchAdsUnlockChapter() {
  if (auto* ads = AdsManager::I()) {
    ClosePopUp(_bgUnlockChapterAds);
    engine::Ref<ProductPanel> self(this);
    ads->ShowReward("ad_rewardothers", "Unlock Next Chapter", [self] {
      auto* panel = self.Get();
      if (!panel) return;
      auto* data = DataManager::I();
      // Taken when the reward arrives, so it is the page shown then that counts.
      int page = panel->_currentPage;
      // This is the first level of the following page: with 5 levels a chapter, page 1 gives 1 × 5
      // + 5 = 10, and levels 10 to 14 make up page 2.
      data->UnlockChapter(page * Constrains::TotalLevelInOneChapter + Constrains::TotalLevelInOneChapter);
      auto* flow = GamePlayMananager::I();
      // Looked up after the unlock, so that the newly opened levels can be found; InitGame then
      // works with the new selection.
      flow->SetLevel_Playing(LevelManager::I()->FindHigherLevelCanPlay());
      flow->InitGame();
      // The pages were filled before the unlock and have to be loaded again to show it.
      panel->SetUpUI();
      panel->GotoPage(page + 1);
      SaturatingIncrement(data->MissionData().unlockChapter);
      ToolConfig::I()->CheckMissionCompleted();
      data->SaveData();
    });
  }
  ServicesManager::I()->ButtonClick("PanelProduct", "Button_UnlockNextChapter");
}

void ProductPanel::ClickCloseNeedMoreMoney() {
  ClosePopUp(_bgUnlockChapterAds);
  ServicesManager::I()->ButtonClick("PanelProduct", "Button_CloseUnlockChapterPanel");
}

void ProductPanel::ClickClosePopUpCannotUnlock() {
  ClosePopUp(_bgCannotUnlock);
  ServicesManager::I()->ButtonClick("PanelProduct", "Button_CloseCannotPopup");
}

void ProductPanel::ClickClose() {
  if (auto* overlay = Overlay()) overlay->HideTittlePanel();
  UIManager::I()->Hide(TypePanelUI::PanelProduct, nullptr);
  ServicesManager::I()->ButtonClick("PanelProduct", "Button_CloseProductPanel");
}

void ProductPanel::ClickPrevious() {
  // _currentPage is not touched here; it follows once the view reports the new page through
  // OnPageChanged.
  if (auto* view = horizontalScroll.Get()) view->PreviousPage();
}

void ProductPanel::ClickNext() {
  if (auto* view = horizontalScroll.Get()) view->NextPage();
}

}  // namespace game
