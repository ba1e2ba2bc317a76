/*
 * Runs the tool collection screen: fills its pages, follows the pager, sells tools and shows what
 * a mission tool asks for. The selected slot is the shared state: EnableButtonUnlock takes the
 * price from it and ClickUnlock buys it, so it must be set before either is called. Elements come
 * and go through scale tweens whose completions change what is shown, which is why a running tween
 * is killed before the next one starts. Those completions hold Refs and test them, as their
 * objects may be gone by then.
 */
#include "game/economy/ToolPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/UtilGame.h"
#include "game/economy/ToolConfig.h"
#include "game/economy/ToolMission.h"
#include "game/play/ToolIcon.h"
#include "game/services/ServicesManager.h"
#include "game/ui/PanelAllGame.h"
#include "game/ui/UIManager.h"

namespace game {

namespace tw = engine::tween;

namespace {

PanelAllGame* Overlay() { return UIManager::I()->GetPanel<PanelAllGame>(TypePanelUI::PanelAllGame); }

// Scales `t` to 0 and switches it off at the end; a pop-in still running is dropped first, so a
// late completion cannot switch it on or off against this.
void ShrinkAndHide(engine::Transform* t, float duration, engine::GameObject* hide) {
  if (!t) return;
  tw::Kill(t);
  // A null hide is allowed: the transform then shrinks and nothing is switched off.
  engine::Ref<engine::GameObject> ref(hide);
  tw::DOScale(t, 0.f, duration).OnComplete([ref] {
    if (auto* g = ref.Get()) g->SetActive(false);
  });
}

}  // namespace

int ToolPanel::IDSelect() const {
  // A selected slot that holds no tool also falls back to the equipped one.
  if (auto* item = _itemSelect.Get(); item && item->HasTool()) return item->DTO()._id;
  return DataManager::I()->GameData().toolSelected;
}

void ToolPanel::Awake() {
  // An image already assigned is kept. If the button's graphic is not an Image the cast gives
  // null, and SetButtonFace then does nothing.
  if (!_imgButtonUnlock)
    if (auto* b = _btnUnlock.Get()) _imgButtonUnlock = dynamic_cast<engine::ui::Image*>(b->targetGraphic());
  // The flag keeps a second Awake from adding another listener, which would run OnPageChange twice
  // per page change.
  if (auto* pager = _horizontalPager.Get(); pager && !_listening) {
    _listening = true;
    pager->OnPageChanged.AddListener(this, [this](int page) { OnPageChange(page); });
  }
}

void ToolPanel::ActiveMe(Action callBack) {
  PanelBase::ActiveMe(std::move(callBack));
  if (auto* overlay = Overlay()) overlay->ShowTittlePanel(TypePanelUI::PanelTools);
  // Cleared before the pages load, so that IDSelect answers with the equipped tool and not with a
  // slot from the previous opening.
  _itemSelect = nullptr;
  SetUpUI();
  if (auto* b = _btnUnlock.Get()) {
    tw::Kill(b->transform());
    b->gameObject()->SetActive(false);
  }
  // What a previous opening left up goes with it.
  if (auto* des = _tmpDes.Get()) des->gameObject()->SetActive(false);
  if (auto* pop = _popUpRare.Get())
    if (auto* backdrop = pop->parent()) backdrop->gameObject()->SetActive(false);
}

void ToolPanel::DeActiveMe(Action callBack) { PanelBase::DeActiveMe(std::move(callBack)); }

// Also run after a purchase, to redraw the pages from the changed save. The rarity lists must have
// been filled by ToolConfig::SortTools.
void ToolPanel::SetUpUI() {
  auto* tools = ToolConfig::I();
  if (auto* p = _pageCommon.Get()) p->LoadUI(tools->ToolCommons());
  if (auto* p = _pageRare.Get()) p->LoadUI(tools->ToolRares());
  if (auto* p = _pageSuper.Get()) p->LoadUI(tools->ToolSupers());
}

void ToolPanel::OnPageChange(int page) {
  HideDesMission();
  // Any other page would index past the three titles, sprites and colours.
  if (page >= 0 && page <= 2) {
    static constexpr const char* kTitles[] = {"COMMON", "RARE", "SUPER"};
    if (auto* img = _imgTittle.Get()) {
      auto* t = img->transform();
      tw::Kill(t);
      engine::Ref<ToolPanel> self(this);
      // The art and text are swapped while the title is at scale 0, so the change is not seen. On
      // a quick second page change the kill above drops the first swap, and the latest page wins.
      tw::DOScale(t, 0.f, 0.2f).OnComplete([self, page] {
        auto* panel = self.Get();
        if (!panel) return;
        if (auto* tip = panel->_tmpTip.Get()) tip->gameObject()->SetActive(page == 1);
        auto i = static_cast<size_t>(page);
        if (auto* art = panel->_imgTittle.Get()) {
          art->SetSprite(panel->_spTittle[i]);
          art->SetColor(panel->_colorTittle[i]);
          tw::DOScale(art->transform(), 1.f, 0.2f);
        }
        if (auto* text = panel->_tmpTittle.Get()) text->SetText(kTitles[i]);
      });
    }
  }
  // Only the Rare page takes the unlock button down, and at once, without the shrink; the other
  // pages leave it as it was.
  if (page == 1)
    if (auto* b = _btnUnlock.Get()) {
      tw::Kill(b->transform());
      b->gameObject()->SetActive(false);
    }
}

void ToolPanel::RedirectToPage(int page) {
  if (auto* pager = _horizontalPager.Get()) {
    pager->SetStartingPage(page);
    pager->GoToPage(page);
  }
  // Called directly so that the title is right even if the pager reports no change. If it does
  // report one, the second run just restarts the title tween for the same page.
  OnPageChange(page);
}

void ToolPanel::SetButtonFace(int face) {
  // The face must be 0 or 1, as it indexes two-element arrays without a check.
  auto i = static_cast<size_t>(face);
  if (auto* img = _imgButtonUnlock.Get()) {
    // An empty sprite leaves the current one in place, and only the tint changes.
    if (_spBtnUnlockOnOff[i]) img->SetSprite(_spBtnUnlockOnOff[i]);
    img->SetColor(_colorBtnUnlockOnOff[i]);
  }
}

void ToolPanel::EnableButtonUnlock() {
  auto* b = _btnUnlock.Get();
  auto* item = _itemSelect.Get();
  if (!b || !item) return;
  // Drops a shrink begun by DisableButtonUnlock, whose completion would otherwise switch the
  // button off again after it is shown.
  tw::Kill(b->transform());
  tw::DOScale(b->transform(), 1.f, 0.25f);
  b->gameObject()->SetActive(true);
  int price = item->DTO()._cost;
  if (auto* label = _tmpUnlock.Get()) label->SetText(UtilGame::FormatMoneyUnit(price));
  // Having exactly the price is enough. ClickUnlock compares again, because the balance may have
  // changed since the button was drawn.
  bool affordable = GamePlayMananager::I()->MONEY() >= price;
  b->SetInteractable(affordable);
  SetButtonFace(affordable ? 0 : 1);
}

void ToolPanel::DisableButtonUnlock() {
  if (auto* b = _btnUnlock.Get()) ShrinkAndHide(b->transform(), 0.25f, b->gameObject());
}

void ToolPanel::ClickUnlock() {
  auto* item = _itemSelect.Get();
  // Only a locked tool bought with money has a price; anything else here is a stale tap.
  auto& data = DataManager::I()->GameData();
  bool buyable = item && item->HasTool() && !ToolConfig::CheckIsMission(item->DTO()) && item->DTO()._id >= 0 &&
                 static_cast<size_t>(item->DTO()._id) < data.toolData.size() &&
                 !data.toolData[static_cast<size_t>(item->DTO()._id)]._isUnlocked;
  if (buyable) {
    auto* flow = GamePlayMananager::I();
    int id = item->DTO()._id;
    int price = item->DTO()._cost;
    if (flow->MONEY() < price) {
      if (auto* overlay = Overlay()) overlay->NotEnoughMoney();
    } else {
      data.toolData[static_cast<size_t>(id)]._isUnlocked = true;
      // The bought tool is equipped straight away, replacing the previous choice.
      data.toolSelected = id;
      flow->SetMONEY(flow->MONEY() - price);
      auto* t = item->transform();
      // A shake starting inside another would take the shaken pose as its rest.
      tw::Kill(t, true);
      engine::Ref<ToolPanel> self(this);
      // Only the position shake carries the redraw, so the pages show the tool as unlocked when
      // the shake ends, 0.25 seconds after the purchase.
      tw::DOShakePosition(t, 0.25f, 1.f, 10, 90.f, false, true).OnComplete([self] {
        if (auto* panel = self.Get()) panel->SetUpUI();
      });
      tw::DOShakeRotation(t, 0.25f, 90.f, 10, 90.f, true);
      tw::DOShakeScale(t, 0.25f, 1.f, 10, 90.f, true);
      DisableButtonUnlock();
    }
  }
  // The click is reported whether or not anything was bought.
  ServicesManager::I()->ButtonClick("PanelTool", "Button_UnlockTool");
}

void ToolPanel::ClickClose() {
  if (auto* overlay = Overlay()) overlay->HideTittlePanel();
  UIManager::I()->Hide(TypePanelUI::PanelTools, nullptr);
  ServicesManager::I()->ButtonClick("PanelTool", "Button_CloseToolPanel");
}

void ToolPanel::HideDesMission() {
  if (auto* des = _tmpDes.Get()) ShrinkAndHide(des->transform(), 0.25f, des->gameObject());
}

void ToolPanel::ShowMission(const ToolDTO& tool) {
  ShowDesMission(tool);
  ShowPopUpMission(tool);
}

void ToolPanel::ShowDesMission(const ToolDTO& tool) {
  auto* des = _tmpDes.Get();
  if (!des) return;
  des->SetText(ToolMission::Description(tool));
  des->gameObject()->SetActive(true);
  auto* t = des->transform();
  // Drops a HideDesMission still in progress, which would switch the line off once its shrink
  // ended. The line then shrinks and grows back in 0.125 seconds each way.
  tw::Kill(t);
  engine::Ref<engine::Transform> ref(t);
  tw::DOScale(t, 0.f, 0.125f).OnComplete([ref] {
    if (auto* x = ref.Get()) tw::DOScale(x, 1.f, 0.125f);
  });
}

void ToolPanel::ShowPopUpMission(const ToolDTO& tool) {
  auto* pop = _popUpRare.Get();
  if (!pop) return;
  if (auto* backdrop = pop->parent()) backdrop->gameObject()->SetActive(true);
  if (auto* text = _tmpRarePopUp.Get()) text->SetText(ToolMission::PopUpText(tool));
  if (auto* icon = _iconRarePopUp.Get()) icon->SetSprite(ToolIcon::Get(tool._toolDrill));
  if (auto* fill = _fillRarePopUp.Get())
    fill->SetFillAmount(ToolMission::Progress(tool, DataManager::I()->GameData().missionData));
  // A closing shrink still running would switch the backdrop off under the reopened pop-up. The
  // scale is then set to 0 so that the pop-up grows from nothing.
  tw::Kill(pop);
  pop->SetLocalScale(engine::Vector3{0.f});
  tw::DOScale(pop, 1.f, 0.25f);
}

void ToolPanel::ClickClosePopUpMission() {
  if (auto* pop = _popUpRare.Get()) {
    auto* backdrop = pop->parent();
    // The backdrop, not the pop-up, is what gets switched off, matching ShowPopUpMission, which
    // switches the backdrop on again.
    ShrinkAndHide(pop, 0.25f, backdrop ? backdrop->gameObject() : nullptr);
  }
  ServicesManager::I()->ButtonClick("PanelTool", "Button_CloseRarePoppUp");
}

}  // namespace game
