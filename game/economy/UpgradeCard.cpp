/*
 * Runs the shared behaviour of an upgrade card. LoadUI animates the value, caches the next price
 * in _costUpgrade and calls CheckUpgrade, which records price or video mode in _isShowDesUpgrade.
 * ClickUpgrade acts on that flag, so a tap does what the card last showed. Money and ad events
 * rerun CheckUpgrade while the card is enabled, and both ways of buying end in GrantLevel and a
 * fresh LoadUI.
 */
#include "game/economy/UpgradeCard.h"

#include <cmath>

#include "engine/tween/TweenManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/Saturating.h"
#include "game/core/Static.h"
#include "game/core/UtilGame.h"
#include "game/services/AdsManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/PanelAllGame.h"
#include "game/ui/PanelTutorial.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

void SetOn(const engine::Ref<engine::GameObject>& go, bool on) {
  if (auto* g = go.Get()) g->SetActive(on);
}

}  // namespace

std::string UpgradeCard::PercentText(double v) {
  // Rounds in tenths: 12.34 becomes 123.4, then 123, then 12.3. In the default rounding mode ties
  // go to even, so 0.25 gives 0.2.
  return UtilGame::ShortestText(std::nearbyint(v * 10.0) / 10.0) + "%";
}

std::string UpgradeCard::WholePercentText(double v) { return UtilGame::ShortestText(std::nearbyint(v)) + "%"; }

std::string UpgradeCard::PerHourText(float v) {
  // Rounding to a tenth before truncating lifts values just under a whole number: 12.96 becomes
  // 13.0 and prints 13, while 12.94 becomes 12.9 and prints 12.
  double tenth = std::nearbyint(static_cast<double>(v) * 10.0) / 10.0;
  // An extrapolated rate can grow without bound; the money text takes a 64-bit amount.
  constexpr double kMax = 9223372036854774784.0;
  // The negated comparison also catches NaN, whose cast to an integer would be undefined. kMax is
  // the largest double below 2^63, so casting it still fits.
  int64_t whole = !(tenth > -kMax) ? -static_cast<int64_t>(kMax)
                  : tenth >= kMax  ? static_cast<int64_t>(kMax)
                                   : static_cast<int64_t>(std::trunc(tenth));
  return "+" + UtilGame::FormatMoneyUnit(whole) + "$/h";
}

std::string UpgradeCard::ValueText(float v, bool done) const {
  return done ? WholePercentText(v) : PercentText(v);
}

void UpgradeCard::Awake() {
  if (_imgButtonUpgrade) return;
  if (auto* button = _btnUpgrade.Get()) _imgButtonUpgrade = button->gameObject()->GetComponent<engine::ui::Image>();
}

void UpgradeCard::Start() { LoadUI(); }

void UpgradeCard::OnEnable() {
  // The handlers capture this, so OnDisable needs both handles to drop them; otherwise the events
  // would go on calling a disabled card.
  _hMoney = EventManager::_onUpdateMoney.Subscribe([this](int64_t v) { OnUpdateMoney(v); });
  _hWatchAds = EventManager::_onWatchAdsInMainMenu.Subscribe([this] { OnWatchAdsInMainMenu(); });
}

void UpgradeCard::OnDisable() {
  EventManager::_onUpdateMoney.Unsubscribe(_hMoney);
  EventManager::_onWatchAdsInMainMenu.Unsubscribe(_hWatchAds);
}

void UpgradeCard::OnUpdateMoney(int64_t) { CheckUpgrade(); }

void UpgradeCard::OnWatchAdsInMainMenu() { CheckUpgrade(); }

void UpgradeCard::ShowValue(float v, bool done) {
  if (auto* des = _tmpDes.Get()) des->SetText(ValueText(v, done));
}

void UpgradeCard::LoadUI() {
  // At level 3 the number runs from row 2 to row 3; at level 0 both ends read row 0 and it stands
  // still.
  int level = Level();
  // A saved level may be anything; the lookups read row 0 for every negative one.
  float from = Shown(RowValue(level > 0 ? level - 1 : -1));
  float to = Shown(RowValue(level));
  // A second purchase within the animation starts from where the first one was heading.
  engine::tween::Kill(this);
  // The tween starts from a captured number and writes only the label. Completion prints once more
  // with done set, so by default a final 137.5 changes from 137.5% to 138%.
  engine::tween::To([from] { return from; }, [this](float v) { ShowValue(v, false); }, to, 0.25f)
      .SetTarget(this)
      .OnComplete([this, to] { ShowValue(to, true); });
  SetOn(_objUpgrade, true);
  SetOn(_objMaxLevel, false);
  // The price has to be fetched before CheckUpgrade, which compares the money with it.
  _costUpgrade = NextCost();
  CheckUpgrade();
}

int UpgradeCard::NextCost() const {
  // Level + 1 past the 32-bit range would wrap; the last level's price stands in.
  return RowCost(SaturatingNext(Level()));
}

void UpgradeCard::CheckUpgrade() {
  auto* button = _btnUpgrade.Get();
  auto* image = _imgButtonUpgrade.Get();
  // Each check starts from the usable look and only the last branch undoes it, so a button
  // disabled earlier recovers once there is enough money.
  if (button) button->SetInteractable(true);
  if (image && _spBtnUpgradeOnOff[0]) image->SetSprite(_spBtnUpgradeOnOff[0]);

  int64_t money = GamePlayMananager::I()->MONEY();
  // Money equal to the price is enough. With 80 against a price of 100, the card offers the video
  // if one is allowed, and otherwise shows the price with the button disabled.
  bool shortOfMoney = money < _costUpgrade;
  if (shortOfMoney && Static::IsCanWatchAdsInMainMenu) {
    _isShowDesUpgrade = false;
    SetOn(_objWatchAds, true);
    SetOn(_objInfoUpgrade, false);
  } else {
    if (auto* cost = _tmpCost.Get()) cost->SetText(UtilGame::FormatMoneyUnit(_costUpgrade));
    _isShowDesUpgrade = true;
    SetOn(_objInfoUpgrade, true);
    SetOn(_objWatchAds, false);
  }
  if (shortOfMoney && !Static::IsCanWatchAdsInMainMenu) {
    if (button) button->SetInteractable(false);
    if (image && _spBtnUpgradeOnOff[1]) image->SetSprite(_spBtnUpgradeOnOff[1]);
  }
}

void UpgradeCard::GrantLevel() { SetLevel(SaturatingNext(Level())); }

void UpgradeCard::ClickUpgrade() {
  auto* flow = GamePlayMananager::I();
  if (_isShowDesUpgrade) {
    // Price mode also covers being short of money with no video on offer, so the flag alone does
    // not prove the player can pay.
    if (flow->MONEY() < _costUpgrade) {
      if (auto* overlay = UIManager::I()->GetPanel<PanelAllGame>(TypePanelUI::PanelAllGame)) overlay->NotEnoughMoney();
    } else {
      GrantLevel();
      // _costUpgrade still holds the price of the level just granted; LoadUI replaces it with the
      // next one, so payment must come before that call.
      flow->SetMONEY(flow->MONEY() - _costUpgrade);
      EventManager::UpgradeItem();
      LoadUI();
      auto* ui = UIManager::I();
      if (auto* tutorial = ui->GetPanel<PanelTutorial>(TypePanelUI::PanelTutorial); tutorial && tutorial->IsShow())
        ui->Hide(TypePanelUI::PanelTutorial, nullptr);
    }
  } else if (auto* ads = AdsManager::I()) {
    // The ad manager outlives the scene; the video covers the screen, so the card is still here
    // when it pays out, but hold it weakly all the same.
    engine::Ref<UpgradeCard> self(this);
    // The level is granted only in the reward callback, and no money is taken on this path.
    ads->ShowReward("ad_rewardupgrade", Label(), [self] {
      auto* card = self.Get();
      if (!card) return;
      EventManager::WatchAdsInMainMenu();
      card->GrantLevel();
      EventManager::UpgradeItem();
      card->LoadUI();
    });
  }
  if (auto* services = ServicesManager::I()) services->ButtonClickUpgrade("HomeScreen", Label(), "upgrade_button_click");
}

}  // namespace game
