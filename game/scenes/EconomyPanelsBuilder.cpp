#include "game/scenes/EconomyPanelsBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/PanelOfflineEarning.h"
#include "game/economy/PanelSpecialLevel.h"
#include "game/ui/UIFade.h"
#include "game/ui/UIMove.h"
#include "game/ui/UIScale.h"
#include "game/ui/UIStyle.h"

namespace game {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectTransform;
using S = UIStyle;

Image* Dim(PanelBase* panel, engine::Transform* parent, Color color) {
  auto* img = S::Fill("Dim", parent, color);
  auto* fade = img->gameObject()->AddComponent<UIFade>();
  fade->m_hideValue = Color{color.r, color.g, color.b, 0.f};
  fade->m_showValue = color;
  fade->m_duration = 0.2f;
  panel->m_elementAnims.push_back(fade);
  return img;
}

void Pop(PanelBase* panel, engine::Transform* card, float duration = 0.25f) {
  auto* scale = card->gameObject()->AddComponent<UIScale>();
  scale->m_hidePos = Vector3{0.6f};
  scale->m_showPos = Vector3{1.f};
  scale->m_duration = duration;
  panel->m_elementAnims.push_back(scale);
}

RectTransform* CardBox(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size,
                       Color color = S::kCard, float radius = 48.f) {
  auto* face = S::Card(name, parent, S::kCenter, pos, size, color, radius);
  return static_cast<RectTransform*>(face->transform()->parent());
}

engine::Transform* FaceOf(RectTransform* card) { return card->Find("Face"); }

RectTransform* Ribbon(engine::Transform* parent, Vector2 pos, const std::string& text, Color color) {
  auto* box = CardBox("Title", parent, pos, {860.f, 170.f}, color, 60.f);
  S::Text("Text", FaceOf(box), S::kCenter, {0.f, 4.f}, {820.f, 150.f}, text, 74.f, S::kWhite);
  return box;
}

Image* CountdownBorder(engine::Transform* parent, Vector2 buttonSize) {
  auto* rt = S::Node("Border", parent, S::kCenter, {0.f, 0.f}, buttonSize + Vector2{28.f, 28.f});
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetShape(engine::ui::ImageShape::RoundedRectangle);
  img->SetCornerRadius(62.f);
  img->SetColor(S::kGold);
  img->SetFillMethod(engine::ui::FillMethod::Radial360);
  img->SetFillOrigin(engine::ui::fill_origin::RadialTop);
  img->SetFillClockwise(true);
  img->SetFillAmount(1.f);
  img->SetRaycastTarget(false);
  // First among the button's children, so it draws under the face.
  rt->SetSiblingIndex(0);
  return img;
}

PanelSpecialLevel* BuildSpecialLevel(engine::Transform* root) {
  auto* panel = S::Full("PanelSpecialLevel", root)->gameObject()->AddComponent<PanelSpecialLevel>();
  auto* tr = panel->transform();
  // The whole object shows in the middle: only a light veil, darker at the top and bottom bands.
  Dim(panel, tr, Color{0.04f, 0.05f, 0.1f, 0.25f});

  auto* title = Ribbon(tr, {0.f, 700.f}, "SPECIAL LEVEL!", S::kPurple);
  Pop(panel, title, 0.3f);
  auto* bonusCard = CardBox("BonusCard", tr, {0.f, 500.f}, {760.f, 190.f});
  Pop(panel, bonusCard);
  auto* bonusFace = FaceOf(bonusCard);
  S::Text("Caption", bonusFace, S::kCenter, {0.f, 56.f}, {700.f, 50.f}, "BONUS REWARD", 36.f, S::kInkSoft);
  panel->_tmpBonus = S::Text("Bonus", bonusFace, S::kCenter, {0.f, -22.f}, {720.f, 110.f}, "+0$", 88.f, S::kPurple);

  const Vector2 bigButton{660.f, 160.f};
  auto* unlock = S::MakeButton("BtnWatchAds", tr, S::kCenter, {0.f, -560.f}, bigButton, "\xE2\x96\xB6 PLAY IT", 70.f,
                               S::kOrange, "PanelSpecialLevel.ClickWatchAds", panel, [panel] { panel->ClickWatchAds(); });
  panel->_boder = CountdownBorder(unlock->transform(), bigButton);
  Pop(panel, unlock->transform());
  panel->_btnNoThanks = S::MakeButton("BtnNoThanks", tr, S::kCenter, {0.f, -760.f}, {440.f, 110.f}, "No thanks",
                                      48.f, S::kPill, "PanelSpecialLevel.ClickNoThanks", panel,
                                      [panel] { panel->ClickNoThanks(); });
  return panel;
}

PanelOfflineEarning* BuildOfflineEarning(engine::Transform* root) {
  auto* panel = S::Full("PanelOfflineEarning", root)->gameObject()->AddComponent<PanelOfflineEarning>();
  auto* tr = panel->transform();
  Dim(panel, tr, S::kDim);
  auto* title = Ribbon(tr, {0.f, 520.f}, "WELCOME BACK!", S::kBlue);
  Pop(panel, title, 0.3f);
  auto* card = CardBox("Card", tr, {0.f, 90.f}, {900.f, 640.f});
  Pop(panel, card);
  auto* face = FaceOf(card);
  auto* body = S::Text("Body", face, S::kCenter, {0.f, 200.f}, {800.f, 130.f},
                       "Your factory kept earning while you were away", 44.f, S::kInkSoft, false);
  body->SetWordWrap(true);
  S::Coin("Coin", face, S::kCenter, {0.f, 50.f}, 110.f);
  panel->_tmpValueCollect = S::Text("Amount", face, S::kCenter, {0.f, -100.f}, {820.f, 150.f}, "$0", 120.f, S::kGreen);

  auto* x2 = S::MakeButton("BtnCollectX2", tr, S::kCenter, {0.f, -380.f}, {660.f, 160.f}, "\xE2\x96\xB6 COLLECT x2",
                           66.f, S::kOrange, "PanelOfflineEarning.ClickCollectX2", panel,
                           [panel] { panel->ClickCollectX2(); });
  panel->_btnCollectX2 = x2->gameObject();
  S::MakeButton("BtnCollect", tr, S::kCenter, {0.f, -580.f}, {480.f, 130.f}, "COLLECT", 60.f, S::kGreen,
                "PanelOfflineEarning.ClickCollect", panel, [panel] { panel->ClickCollect(); });
  return panel;
}

void Register(std::vector<PanelDTO>* rows, TypePanelUI type, PanelBase* panel) {
  if (rows) rows->push_back(PanelDTO::Make(type, panel));
  panel->gameObject()->SetActive(false);
}

}  // namespace

BuiltEconomyPanels BuildEconomyPanels(engine::Transform* offerRoot, engine::Transform* popUpRoot,
                                      std::vector<PanelDTO>* rows) {
  BuiltEconomyPanels out;
  if (offerRoot) {
    out.specialLevel = BuildSpecialLevel(offerRoot);
    Register(rows, TypePanelUI::PanelSpecialLevel, out.specialLevel);
  }
  if (popUpRoot) {
    out.offlineEarning = BuildOfflineEarning(popUpRoot);
    Register(rows, TypePanelUI::PanelOfflineEarning, out.offlineEarning);
  }
  return out;
}

}  // namespace game
