#include "game/ui/WinPanelScript.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/UITweens.h"
#include "game/core/DataManager.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/Static.h"
#include "game/core/UtilGame.h"
#include "game/economy/PanelUnlockRareTool.h"
#include "game/economy/ToolConfig.h"
#include "game/services/AdsManager.h"
#include "game/services/ServicesManager.h"
#include "game/ui/CountdownBorder.h"
#include "game/ui/UIManager.h"
#include "game/core/Saturating.h"

namespace game {

namespace tw = engine::tween;
using engine::tween::Ease;

namespace {

void SetOn(engine::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

void SetParentOn(engine::ui::Label* label, bool on) {
  if (!label) return;
  if (auto* parent = label->transform()->parent()) parent->gameObject()->SetActive(on);
}

std::string Dollars(int64_t v) { return " $" + UtilGame::FormatMoneyUnit(v); }

// Counts `label` up from " $0" to `to` dollars in 0.5 s after 0.25 s, through `counter`; the tween
// belongs to `owner` and dies with it.
void CountUpDollars(engine::Object* owner, engine::ui::Label* label, int& counter, int to) {
  engine::Ref<engine::ui::Label> ref(label);
  label->SetText(" $0");
  counter = 0;
  tw::To([&counter] { return counter; },
         [&counter, ref](int v) {
           counter = v;
           if (auto* l = ref.Get()) l->SetText(Dollars(v));
         },
         to, 0.5f)
      .SetTarget(owner)
      .SetDelay(0.25f)
      .OnComplete([ref, to] {
        if (auto* l = ref.Get()) l->SetText(Dollars(to));
      });
}

}  // namespace

std::string WinPanelScript::PercentText(float fill) {
  // Kept to the bar's own range, which the bar clamps to: the text never reads past its ends.
  if (!(fill > 0.f)) fill = 0.f;
  if (fill > 1.f) fill = 1.f;
  return std::to_string(static_cast<int>(fill * 100.f)) + "%";
}

void WinPanelScript::ActiveMe(Action callBack) {
  PanelBase::ActiveMe(std::move(callBack));

  float progress1 = 0.f, progress2 = 0.f;
  const ToolDTO* rareTool = nullptr;
  ToolConfig::I()->CheckUnlockRareScrew(progress1, progress2, rareTool);
  if (auto* group = _rareToolGroup.Get()) group->SetActive(rareTool != nullptr);

  if (rareTool) {
    _rareTool = *rareTool;
    _progress2 = progress2;
    _handOver = progress2 >= 1.f;
    // Without a rare-tool panel to hand over to, a full bar would leave the player with no way
    // out: keep the buttons, and the reward for a later win.
    if (_handOver && !UIManager::I()->GetPanel<PanelBase>(TypePanelUI::PanelUnlockRareTool)) {
      engine::Log::Warning("PanelUnlockRareTool not register");
      _handOver = false;
    }
    if (auto* bar = _loadingRareTool.Get()) {
      bar->SetFillAmount(progress1);
      if (auto* pct = _tmpPercentRareTool.Get()) pct->SetText(PercentText(progress1));
      engine::Ref<engine::ui::Image> barRef(bar);
      engine::Ref<engine::ui::Label> pctRef(_tmpPercentRareTool);
      engine::Ref<WinPanelScript> self(this);
      tw::DOFillAmount(bar, progress2, 0.5f)
          .SetDelay(0.25f)
          .OnUpdate([barRef, pctRef] {
            auto* b = barRef.Get();
            auto* p = pctRef.Get();
            if (b && p) p->SetText(PercentText(b->fillAmount()));
          })
          .OnComplete([self] {
            if (auto* win = self.Get()) win->OnRareBarFilled();
          });
    }
    if (_handOver) {
      SetOn(_btnClaimX3.Get(), false);
      SetOn(_btnContinue.Get(), false);
      SetOn(_btnNoThanks.Get(), false);
    } else {
      LoadUIBtn();
    }
  } else {
    LoadUIBtn();
  }
  TextAnim();
}

void WinPanelScript::OnRareBarFilled() {
  if (_progress2 < 1.f) return;
  if (auto* pct = _tmpPercentRareTool.Get()) pct->SetText("100%");
  if (!_handOver) return;
  auto* ui = UIManager::I();
  if (auto* rare = ui->GetPanel<PanelUnlockRareTool>(TypePanelUI::PanelUnlockRareTool)) rare->SetRareTool(_rareTool);
  ui->Show(TypePanelUI::PanelUnlockRareTool, nullptr, 0.f);
  ui->Hide(TypePanelUI::PanelGameWin, nullptr);
  auto* data = DataManager::I();
  SaturatingIncrement(data->GameData().idRareToolCheck);
  data->GameData().totalLevelDone = 0;
  data->SaveData();
}

void WinPanelScript::DeActiveMe(Action callBack) { PanelBase::DeActiveMe(std::move(callBack)); }

void WinPanelScript::LoadUIBtn() {
  if (auto* caption = _tmpClaimX3.Get()) caption->SetText("CLAIM x" + std::to_string(Static::ValueMultipleMoney));

  // The very first win of a new player never offers the video.
  _offered = engine::PlayerPrefs::GetInt("FIRST_PLAY_" + std::to_string(1), 0) != 0 &&
             AdsManager::I()->IsHasRewardVideo();
  SetOn(_btnNoThanks.Get(), _offered);
  SetOn(_btnClaimX3.Get(), _offered);
  SetOn(_btnContinue.Get(), !_offered);
  // The prompt a win can bring opens over this screen just after it: the first Update holds the
  // countdown then, until the prompt is gone.
  _countdown.Open();
}

void WinPanelScript::Update() { _countdown.Update(); }

// Full ring, and the video offer alone, until the countdown begins.
void WinPanelScript::HoldCountdown() {
  if (auto* ring = _boderBtnClaimX3.Get()) {
    tw::Kill(ring);
    ring->SetFillAmount(1.f);
  }
  if (!_offered) return;
  if (auto* b = _btnNoThanks.Get()) {
    tw::Kill(b->transform());
    b->transform()->SetLocalScale(engine::Vector3{0.f});
  }
}

// The ring drains over 5 s; "No thanks" grows in after 3 s, so the video offer stands alone first.
void WinPanelScript::StartCountdown() {
  StartCountdownBorder(_boderBtnClaimX3.Get());
  if (!_offered) return;
  if (auto* b = _btnNoThanks.Get()) tw::DOScale(b->transform(), 1.f, 0.5f).SetDelay(3.f).SetEase(Ease::OutBack);
}

void WinPanelScript::TextAnim() {
  auto* flow = GamePlayMananager::I();
  const LevelDTO& level = flow->LevelDTO();
  const int total = flow->Money_In_Game();
  const int bonus = level.isSpecialLevel ? level.moneyBonus : 0;
  const int income = static_cast<int>(static_cast<int64_t>(total) - bonus);

  if (auto* t = _tmpIncome.Get()) CountUpDollars(this, t, _countIncome, income);

  if (level.isSpecialLevel) {
    if (auto* t = _tmpBonus.Get()) {
      SetParentOn(t, true);
      CountUpDollars(this, t, _countBonus, bonus);
    }
    // One line shows, the larger (income on a tie).
    if (bonus <= income) SetParentOn(_tmpBonus.Get(), false);
    else SetParentOn(_tmpIncome.Get(), false);
  } else {
    SetParentOn(_tmpBonus.Get(), false);
  }

  if (_monneyPoint) {
    engine::Ref<AlignIconByText> pointRef(_monneyPoint);
    engine::Ref<engine::Transform> vRef(_imgV);
    _countTotal = 0;
    tw::To([this] { return _countTotal; },
           [this, pointRef](int v) {
             _countTotal = v;
             if (auto* p = pointRef.Get()) p->SetText(UtilGame::FormatMoneyUnit(v));
           },
           total, 0.5f)
        .SetTarget(this)
        .SetDelay(0.5f)
        .OnComplete([pointRef, vRef, total] {
          auto* p = pointRef.Get();
          if (!p) return;
          p->SetText(UtilGame::FormatMoneyUnit(total));
          auto* icon = p->_icon.Get();
          auto* v = vRef.Get();
          if (icon && v) {
            engine::Vector3 pos = v->localPosition();
            pos.x = -icon->localPosition().x;
            v->SetLocalPosition(pos);
          }
        });
  }

  if (auto* t = tittle.Get()) tw::DOShakeScale(t, 1.f, 1.f, 10, 90.f, true).SetDelay(0.25f);
}

void WinPanelScript::ClickClamX3() {
  engine::Ref<WinPanelScript> self(this);
  AdsManager::I()->ShowReward("ad_rewardothers", "Level Complete Coin Multiplier", [self] {
    // The ad manager outlives the scene: the grant may come after this screen is gone.
    if (auto* win = self.Get()) win->GrantMultiplier();
  });
  ServicesManager::I()->ButtonClick("PanelGameWin", "Button_ClamX3");
}

void WinPanelScript::GrantMultiplier() {
  if (auto* b = _btnClaimX3.Get()) b->SetInteractable(false);
  SetOn(_btnNoThanks.Get(), false);

  auto* flow = GamePlayMananager::I();
  const int64_t base = flow->Money_In_Game();
  const int64_t multiple = Static::ValueMultipleMoney;
  const int64_t end = base * multiple;
  flow->AddMONEY(base * (multiple - 1));

  engine::Ref<AlignIconByText> pointRef(_monneyPoint);
  _countClaim = base;
  tw::To([this] { return _countClaim; },
         [this, pointRef](int64_t v) {
           _countClaim = v;
           if (auto* p = pointRef.Get()) p->SetText(UtilGame::FormatMoneyUnit(v));
         },
         end, 0.5f)
      .SetTarget(this)
      .OnComplete([pointRef, end] {
        if (auto* p = pointRef.Get()) p->SetText(UtilGame::FormatMoneyUnit(end));
        if (!Static::IsShowOfflineEarning) {
          GamePlayMananager::I()->RestartGame(1.25f, nullptr);
        } else {
          // The offline-earnings panel reloads when it closes.
          Static::IsNeedReloadSceneInOfflineEarning = true;
        }
      });
}

void WinPanelScript::ClickNoThanks() {
  GamePlayMananager::I()->RestartGame(0.f, nullptr);
  ServicesManager::I()->ButtonClick("PanelGameWin", "Button_ClosePanelWin");
}

void WinPanelScript::ClickContinue() { ClickNoThanks(); }

}  // namespace game
