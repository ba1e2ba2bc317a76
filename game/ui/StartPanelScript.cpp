/*
 * Drives the home screen from three events: game set-up, money changes and upgrades. Set-up
 * recomputes the maximum earning and keeps it as the baseline from which the next upgrade's gain
 * is measured; money changes refresh the two badges. Start runs apart from these and decides
 * between the reduced first-level layout and the tutorial. The buttons hand over to the game flow
 * or the panel manager and then report the click.
 */
#include "game/ui/StartPanelScript.h"

#include <limits>

#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/TweenManager.h"
#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/LevelManager.h"
#include "game/core/UtilGame.h"
#include "game/economy/ToolConfig.h"
#include "game/economy/UpgradeCard.h"
#include "game/services/ServicesManager.h"
#include "game/ui/UIManager.h"
#include "game/core/Saturating.h"
#include "engine/ui/Button.h"
#include "engine/ui/UITweens.h"

namespace game {

namespace {
constexpr float kStartDrop = 100.f;
}

// The lambdas capture this, so the handles are kept for OnDisable to remove the same three
// subscriptions. While disabled the panel hears no events, which is why ActiveMe refreshes it
// again.
void StartPanelScript::OnEnable() {
  _hUpgrade = EventManager::_onUpgradeItem.Subscribe([this] { OnUpgradeItem(); });
  _hInit = EventManager::_onInitGame.Subscribe([this] { OnInitGame(); });
  _hMoney = EventManager::_onUpdateMoney.Subscribe([this](int64_t v) { OnUpdateMoney(v); });
}

void StartPanelScript::OnDisable() {
  EventManager::_onUpgradeItem.Unsubscribe(_hUpgrade);
  EventManager::_onInitGame.Unsubscribe(_hInit);
  EventManager::_onUpdateMoney.Unsubscribe(_hMoney);
}

void StartPanelScript::Start() {
  auto* flow = GamePlayMananager::I();
  if (flow->LEVEL() <= 0) {
    // A new player sees no upgrades on the first level; Start takes their place.
    if (auto* up = _upgradeContain.Get()) up->SetActive(false);
    // An interface element moves in anchored coordinates; a plain transform falls back to its
    // position.
    if (auto* rt = dynamic_cast<engine::ui::RectTransform*>(_btnStart.Get()))
      rt->SetAnchoredPosition(rt->anchoredPosition() - engine::Vector2{0.f, kStartDrop});
    else if (auto* t = _btnStart.Get())
      t->SetPosition(t->position() - engine::Vector3{0.f, kStartDrop, 0.f});
    // Leaves before the tutorial check, since the upgrade cards it points at have just been
    // hidden.
    return;
  }
  const std::string key = "FIRST_PLAY_" + std::to_string(1);
  // Only a purchase closes the tutorial: with nothing to buy it would strand the player behind
  // its dimming, so it waits (unshown, flag unset).
  if (flow->Level_Playing() == 1 && engine::PlayerPrefs::GetInt(key, 0) == 0 && CanBuyAnUpgrade()) {
    // Marked before showing, so the tutorial opens once per save even if the player leaves without
    // buying.
    engine::PlayerPrefs::SetInt(key, 1);
    UIManager::I()->Show(TypePanelUI::PanelTutorial, nullptr, 0.f);
  }
}

// Passing true is meant to take in inactive cards too. A price equal to the money in hand counts
// as affordable, and a missing holder means nothing can be bought.
bool StartPanelScript::CanBuyAnUpgrade() const {
  auto* host = _upgradeContain.Get();
  if (!host) return false;
  int64_t money = GamePlayMananager::I()->MONEY();
  for (auto* card : host->GetComponentsInChildren<UpgradeCard>(true))
    if (money >= card->NextCost()) return true;
  return false;
}

void StartPanelScript::ActiveMe(Action callBack) {
  PanelBase::ActiveMe(std::move(callBack));
  OnInitGame();
}

int StartPanelScript::MaxEarning() {
  auto* flow = GamePlayMananager::I();
  const LevelDTO& level = flow->LevelDTO();
  int64_t earning = flow->GetEarningCoin(level, 1.f);
  if (level.isSpecialLevel) earning += level.moneyBonus;
  // The sum is made in 64 bits and clamped to the int range, so a huge payout shows as the largest
  // int instead of wrapping to a negative number.
  if (earning > std::numeric_limits<int>::max()) earning = std::numeric_limits<int>::max();
  if (earning < std::numeric_limits<int>::min()) earning = std::numeric_limits<int>::min();
  return static_cast<int>(earning);
}

// Resets the baseline without playing the gain effect, so a change of level is not shown as an
// upgrade.
void StartPanelScript::OnInitGame() {
  int earning = MaxEarning();
  if (auto* txt = _txtMaxEarning.Get()) txt->SetText(UtilGame::FormatMoneyUnit(earning));
  _maxEarningOld = earning;
  CheckMoneyForNotice();
}

void StartPanelScript::OnUpdateMoney(int64_t) { CheckMoneyForNotice(); }

// Works out both badges from scratch. With locked tools costing 500 and 300 and 400 in hand, the
// cheapest is 300 and the tool badge turns on.
void StartPanelScript::CheckMoneyForNotice() {
  int64_t money = GamePlayMananager::I()->MONEY();
  const GameData& data = DataManager::I()->GameData();

  const ToolDTO* cheapest = nullptr;
  for (const ToolDTO& tool : ToolConfig::I()->ToolsConfigs()) {
    if (ToolConfig::CheckIsMission(tool)) continue;
    // A tool with no saved entry counts as locked.
    bool locked = true;
    for (const ToolData& saved : data.toolData)
      if (saved._id == tool._id) locked = !saved._isUnlocked;
    if (!locked) continue;
    if (!cheapest || tool._cost < cheapest->_cost) cheapest = &tool;
  }
  // With no locked tool left to buy, cheapest stays null and the badge goes off.
  if (auto* badge = _noticeForBtnTool.Get()) badge->SetActive(cheapest && money >= cheapest->_cost);

  bool product = false;
  const auto& chapters = LevelManager::I()->ChapterDTOs();
  for (size_t i = 0; i < data.chapterDatas.size(); ++i) {
    // The first chapter still locked decides the badge; later ones are not looked at, even if they
    // cost less. With all unlocked, or no configuration at that index, the badge stays off.
    if (data.chapterDatas[i]) continue;
    product = i < chapters.size() && money >= chapters[i].costUnlock;
    break;
  }
  if (auto* badge = _noticeForBtnProduct.Get()) badge->SetActive(product);
}

void StartPanelScript::OnUpgradeItem() {
  auto* dataManager = DataManager::I();
  // Counted and saved before the display work, so an upgrade that leaves the payout unchanged
  // still counts towards missions.
  SaturatingIncrement(dataManager->MissionData().upgradeFeatures);
  dataManager->SaveData();

  // Relies on the upgrade being applied before the event is raised, because the payout is computed
  // anew here.
  int now = MaxEarning();
  int old = _maxEarningOld;
  _maxEarningOld = now;
  if (old == now) return;

  if (auto* text = _tmpEffUpgrade.Get()) {
    // Widened to 64 bits because the difference of two ints can overflow an int.
    text->SetText("+" + std::to_string(static_cast<int64_t>(now) - old));
    text->SetAlpha(1.f);
  }
  if (auto* eff = _effUpgrade.Get()) {
    eff->SetAnchoredPosition3D(_posStart);
    engine::tween::DOAnchorPos3D(eff, _posEnd, 0.75f);
    eff->gameObject()->SetActive(true);
    engine::Ref<engine::GameObject> effGo(eff->gameObject());
    // The fade waits 0.25 s and lasts 0.5 s, so it ends at 0.75 s together with the move, and the
    // effect is then hidden.
    if (auto* text = _tmpEffUpgrade.Get())
      engine::tween::DOFade(text, 0.5f, 0.5f).SetDelay(0.25f).OnComplete([effGo] {
        if (auto* g = effGo.Get()) g->SetActive(false);
      });
  }

  if (auto* txt = _txtMaxEarning.Get()) {
    // Counts from the old payout to the new one; the completion step writes the exact final value.
    engine::tween::To([old] { return old; }, [txt](int v) { txt->SetText(UtilGame::FormatMoneyUnit(v)); }, now, 0.25f)
        .SetTarget(txt)
        .OnComplete([txt, now] { txt->SetText(UtilGame::FormatMoneyUnit(now)); });
  }
}

void StartPanelScript::ClickStartGame() {
  GamePlayMananager::I()->StartGame();
  if (auto* services = ServicesManager::I()) services->ButtonClick("HomeScreen", "Button_StartGame");
}

void StartPanelScript::ClickTools() {
  UIManager::I()->Show(TypePanelUI::PanelTools, nullptr, 0.f);
  if (auto* services = ServicesManager::I()) services->ButtonClick("HomeScreen", "Button_OpenToolPanel");
}

void StartPanelScript::ClickProduct() {
  UIManager::I()->Show(TypePanelUI::PanelProduct, nullptr, 0.f);
  if (auto* services = ServicesManager::I()) services->ButtonClick("HomeScreen", "Button_OpenPoductPanel");
}

}  // namespace game
