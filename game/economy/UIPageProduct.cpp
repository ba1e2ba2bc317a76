/*
 * Draws one chapter's page of product tiles and the button that buys the next chapter. LoadLUI
 * copies the level list, loads the tiles and records in _isCanUnlock whether progress allows the
 * purchase. ClickUnlockChapter relies on that stored answer but compares the money afresh, so the
 * page has to be loaded again after progress changes. Pages count from 0, and page n begins at
 * level index n * kPerChapter.
 */
#include "game/economy/UIPageProduct.h"

#include "game/core/Constrains.h"
#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/LevelManager.h"
#include "game/core/UtilGame.h"
#include "game/core/Saturating.h"
#include "game/economy/ProductPanel.h"
#include "game/economy/ToolConfig.h"
#include "game/services/ServicesManager.h"
#include "game/ui/PanelAllGame.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
constexpr int kPerChapter = Constrains::TotalLevelInOneChapter;
}

void UIPageProduct::Awake() {
  if (!_imgButtonUnlockChapter)
    if (auto* b = _btnUnlockChapter.Get())
      _imgButtonUnlockChapter = dynamic_cast<engine::ui::Image*>(b->targetGraphic());
}

const LevelDTO* UIPageProduct::LevelAt(int index) const {
  // Null past the end of the list makes the tile show its coming-soon state.
  return index >= 0 && static_cast<size_t>(index) < _levelDTOs.size() ? &_levelDTOs[static_cast<size_t>(index)]
                                                                      : nullptr;
}

void UIPageProduct::SetButtonFace(int face) {
  // Only 0 (affordable) and 1 (not) are valid, as the arrays are indexed without a check.
  auto i = static_cast<size_t>(face);
  if (auto* img = _imgButtonUnlockChapter.Get()) {
    if (_spOnOffBtnUnlockChapter[i]) img->SetSprite(_spOnOffBtnUnlockChapter[i]);
    img->SetColor(_colorOnOffBtnUnlockChapter[i]);
  }
}

void UIPageProduct::LoadLUI(int numberPage, const std::vector<LevelDTO>& levelDTOs) {
  _levelDTOs = levelDTOs;
  _numberPage = numberPage;
  _numberNextPage = numberPage + 1;
  for (size_t i = 0; i < uIItemProducts.size(); ++i) {
    // With 12 levels a chapter, tile 3 of page 2 gets index 27.
    int index = numberPage * kPerChapter + static_cast<int>(i);
    if (auto* tile = uIItemProducts[i].Get()) tile->LoadUI(LevelAt(index), index, this);
  }

  _isCanUnlock = true;
  if (auto* hand = _handUnlockChapter.Get()) hand->SetActive(false);
  auto* levels = LevelManager::I();
  int price = levels->GetChapterByID(_numberNextPage).costUnlock;
  if (auto* label = _tmpCostUnlock.Get()) label->SetText(UtilGame::FormatMoneyUnit(price));
  // This face reflects money alone; the progress test below can still override it.
  SetButtonFace(GamePlayMananager::I()->MONEY() < price ? 1 : 0);

  auto* data = DataManager::I();
  auto* button = _btnUnlockChapter.Get();
  // The size test comes first, so the lock is not looked up for a chapter past the last one.
  // IsUnlockChapter is given the chapter's first level index, not its page number.
  bool nextLocked = _numberNextPage < static_cast<int>(levels->ChapterDTOs().size()) &&
                    !data->IsUnlockChapter(_numberNextPage * kPerChapter);
  if (nextLocked) {
    if (button) button->gameObject()->SetActive(true);
    const auto& products = data->GameData().productData;
    // With 12 levels a chapter, page 1 ends at index 23. If the save has no entry there, the
    // chapter counts as not passed.
    auto last = static_cast<size_t>(numberPage * kPerChapter + kPerChapter - 1);
    if (last < products.size() && products[last]._isPass) {
      if (auto* hand = _handUnlockChapter.Get()) hand->SetActive(true);
    } else {
      // The button looks unavailable but stays active, so a tap still reaches ClickUnlockChapter
      // and opens the pop-up that refuses it.
      SetButtonFace(1);
      _isCanUnlock = false;
    }
  } else if (button) {
    button->gameObject()->SetActive(false);
  }
}

void UIPageProduct::ReloadItem(int id) {
  // The slot comes from the id alone (27 gives slot 3 with 12 a chapter), so the caller must pick
  // the page that holds this level. A negative id is rejected before the slot is used.
  auto slot = static_cast<size_t>(id % kPerChapter);
  if (id < 0 || slot >= uIItemProducts.size()) return;
  if (auto* tile = uIItemProducts[slot].Get()) tile->LoadUI(LevelAt(id), id, this);
}

void UIPageProduct::ClickUnlockChapter() {
  auto* ui = UIManager::I();
  auto* panel = ui->GetPanel<ProductPanel>(TypePanelUI::PanelProduct);
  auto* flow = GamePlayMananager::I();
  int price = LevelManager::I()->GetChapterByID(_numberNextPage).costUnlock;
  // Progress is tested before money, so a player short of both sees only the cannot-unlock pop-up.
  if (!_isCanUnlock) {
    if (panel) panel->ShowPopUpCannotUnlockChapter();
  } else if (flow->MONEY() < price) {
    if (panel) panel->OpenNeedMoreMoney();
    if (auto* overlay = ui->GetPanel<PanelAllGame>(TypePanelUI::PanelAllGame)) overlay->NotEnoughMoney();
  } else {
    auto* data = DataManager::I();
    // Kept in a local because LoadLUI rewrites _numberNextPage if the page is loaded again before
    // GotoPage.
    int next = _numberNextPage;
    data->UnlockChapter(next * kPerChapter);
    flow->SetMONEY(flow->MONEY() - price);
    // Asked after the unlock, so that the answer can take the new chapter into account.
    flow->SetLevel_Playing(LevelManager::I()->FindHigherLevelCanPlay());
    flow->InitGame();
    if (panel) {
      panel->SetUpUI();
      panel->GotoPage(next);
    }
    SaturatingIncrement(data->MissionData().unlockChapter);
    ToolConfig::I()->CheckMissionCompleted();
    // Needed even after the mission check, which saves nothing when no tool was earned.
    data->SaveData();
  }
  ServicesManager::I()->ButtonClick("PanelProduct", "Button_UnlockChapter");
}

}  // namespace game
