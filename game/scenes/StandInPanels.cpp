#include "game/scenes/StandInPanels.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/GamePlayMananager.h"
#include "game/core/Saturating.h"
#include "game/scenes/ScreenKit.h"
#include "game/ui/PanelBase.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIMove.h"
#include "game/ui/UIStyle.h"

namespace game {

namespace {

using engine::Transform;
using engine::ui::Image;
using S = UIStyle;
using namespace kit;

// The flow controller hides the home screen and the overlay to open the offer; without a panel
// there the player would be left with no way on. A bare notice with the decline path only. (The
// rare-tool panel is left unregistered: the win screen then keeps the reward for a later win.)
PanelBase* StandIn(Transform* canvas, TypePanelUI type, const std::string& title, const std::string& binding,
                   std::function<void()> onContinue) {
  auto* root = S::Full(ToString(type), canvas);
  auto* panel = root->gameObject()->AddComponent<PanelBase>();
  S::Fill("Dim", root, S::kDim);
  auto* card = S::Card("Card", root, S::kCenter, {0.f, 0.f}, {860.f, 520.f}, S::kCard, 48.f);
  S::Text("Title", card->transform(), S::kCenter, {0.f, 130.f}, {800.f, 90.f}, title, 64.f);
  S::MakeButton("BtnContinue", card->transform(), S::kCenter, {0.f, -120.f}, {480.f, 150.f}, "CONTINUE", 60.f,
                S::kGreen, binding, panel, std::move(onContinue));
  panel->m_elementAnims.push_back(SlideIn(CardOf(card), {0.f, -1400.f, 0.f}, {0.f, 0.f, 0.f}));
  root->gameObject()->SetActive(false);
  return panel;
}

}  // namespace

void BuildStandIns(Transform* canvas, UIManager& ui) {
  ui._panelDTOs.push_back(PanelDTO::Make(
      TypePanelUI::PanelSpecialLevel,
      StandIn(canvas, TypePanelUI::PanelSpecialLevel, "Special level!", "PanelSpecialLevel.ClickNoThanks", [] {
        // The decline path: go on with the next level.
        auto* flow = GamePlayMananager::I();
        flow->SetLEVEL(SaturatingNext(flow->LEVEL()));
        flow->SetLevel_Playing(flow->LEVEL());
        flow->InitGame();
        auto* manager = UIManager::I();
        manager->Hide(TypePanelUI::PanelSpecialLevel, nullptr);
        manager->Show(TypePanelUI::PanelAllGame, nullptr, 0.f);
        manager->Show(TypePanelUI::PanelStart, nullptr, 0.f);
      })));
}

}  // namespace game
