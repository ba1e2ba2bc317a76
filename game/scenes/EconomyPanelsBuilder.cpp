/*
 * Builds two pop-ups in code, the special level offer and the offline earnings notice. Each
 * builder makes a panel under the given root, lays a dim veil, a title ribbon, a card and buttons
 * on it, and stores in the panel's fields the widgets it has to reach later. Button clicks go
 * straight to the panel's own Click methods. BuildEconomyPanels chooses which of the two to build
 * and adds their table rows.
 */
#include "game/scenes/EconomyPanelsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/PanelOfflineEarning.h"
#include "game/economy/PanelSpecialLevel.h"
#include "game/scenes/ScreenKit.h"
#include "game/ui/UIStyle.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
using namespace kit;
using S = UIStyle;

PanelSpecialLevel* BuildSpecialLevel(engine::Transform* root) {
  auto* panel = MakePanel<PanelSpecialLevel>("PanelSpecialLevel", root);
  auto* tr = panel->transform();
  // The whole object shows in the middle: only a light veil, darker at the top and bottom bands.
  const Color dim{0.04f, 0.05f, 0.1f, 0.25f};
  Dim(panel, tr, dim);

  auto* title = Ribbon(tr, {0.f, 700.f}, "SPECIAL LEVEL!", S::kPurple);
  Pop(panel, title, 0.3f);
  // The card's face is worked out from the same dim as the veil above, so both follow one
  // constant.
  auto* bonusCard = CardBox("BonusCard", tr, {0.f, 455.f}, {760.f, 190.f}, S::PopUpFace(dim));
  Pop(panel, bonusCard);
  auto* bonusFace = FaceOf(bonusCard);
  S::Text("Caption", bonusFace, S::kCenter, {0.f, 56.f}, {700.f, 50.f}, "BONUS REWARD", 36.f, S::kInkSoft);
  panel->_tmpBonus = S::Text("Bonus", bonusFace, S::kCenter, {0.f, -22.f}, {720.f, 110.f}, "+0$", 88.f, S::kPurple);

  // Shared by the button and its countdown rim, so the two keep the same size.
  const Vector2 bigButton{660.f, 160.f};
  auto* unlock = S::MakeButton("BtnWatchAds", tr, S::kCenter, {0.f, -640.f}, bigButton, "\xE2\x96\xB6 PLAY IT", 70.f,
                               S::kOrange, "PanelSpecialLevel.ClickWatchAds", panel, [panel] { panel->ClickWatchAds(); });
  // Inside the button, so it goes with it, and first among its children, so it draws under the face.
  panel->_boder = CountdownRim(unlock->transform(), {0.f, 0.f}, bigButton);
  panel->_boder->transform()->SetSiblingIndex(0);
  Pop(panel, unlock->transform());
  // Kept in a field for the panel and, unlike the main button, not handed to Pop.
  panel->_btnNoThanks = S::MakeButton("BtnNoThanks", tr, S::kCenter, {0.f, -820.f}, {440.f, 110.f}, "No thanks",
                                      48.f, S::kPill, "PanelSpecialLevel.ClickNoThanks", panel,
                                      [panel] { panel->ClickNoThanks(); });
  return panel;
}

PanelOfflineEarning* BuildOfflineEarning(engine::Transform* root) {
  auto* panel = MakePanel<PanelOfflineEarning>("PanelOfflineEarning", root);
  auto* tr = panel->transform();
  Dim(panel, tr);
  auto* title = Ribbon(tr, {0.f, 520.f}, "WELCOME BACK!", S::kBlue);
  Pop(panel, title, 0.3f);
  auto* card = CardBox("Card", tr, {0.f, 90.f}, {900.f, 640.f}, S::PopUpFace(S::kDim));
  Pop(panel, card);
  auto* face = FaceOf(card);
  auto* body = S::Text("Body", face, S::kCenter, {0.f, 200.f}, {800.f, 130.f},
                       "Your factory kept earning while you were away", 44.f, S::kInkSoft, false);
  // The sentence is too long for one line at this size; the 130 high box has room for two lines of
  // 44.
  body->SetWordWrap(true);
  S::Coin("Coin", face, S::kCenter, {0.f, 50.f}, 110.f);
  panel->_tmpValueCollect = S::Text("Amount", face, S::kCenter, {0.f, -100.f}, {820.f, 150.f}, "$0", 120.f, S::kGreen);

  // The space after \xB6 matters: C is a hex digit, so without it the escape would swallow the
  // first letter of COLLECT. The lambda holds a raw panel pointer, which is why the button must
  // not outlive the panel it sits under.
  auto* x2 = S::MakeButton("BtnCollectX2", tr, S::kCenter, {0.f, -380.f}, {660.f, 160.f}, "\xE2\x96\xB6 COLLECT x2",
                           66.f, S::kOrange, "PanelOfflineEarning.ClickCollectX2", panel,
                           [panel] { panel->ClickCollectX2(); });
  // The panel gets the whole game object here, not the button component as with _btnNoThanks.
  panel->_btnCollectX2 = x2->gameObject();
  S::MakeButton("BtnCollect", tr, S::kCenter, {0.f, -580.f}, {480.f, 130.f}, "COLLECT", 60.f, S::kGreen,
                "PanelOfflineEarning.ClickCollect", panel, [panel] { panel->ClickCollect(); });
  return panel;
}

}  // namespace

// A null root skips its panel along with its row, so a caller can build just one of them. The
// separate roots let the offer and the pop-up sit in different parts of the interface.
BuiltEconomyPanels BuildEconomyPanels(engine::Transform* offerRoot, engine::Transform* popUpRoot,
                                      std::vector<PanelDTO>* rows) {
  BuiltEconomyPanels out;
  if (offerRoot) {
    out.specialLevel = BuildSpecialLevel(offerRoot);
    RegisterPanel(rows, TypePanelUI::PanelSpecialLevel, out.specialLevel);
  }
  if (popUpRoot) {
    out.offlineEarning = BuildOfflineEarning(popUpRoot);
    RegisterPanel(rows, TypePanelUI::PanelOfflineEarning, out.offlineEarning);
  }
  return out;
}

}  // namespace game
