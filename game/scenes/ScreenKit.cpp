/*
 * Creates interface pieces through UIStyle, attaches animation components to them and hands back
 * the object a caller goes on to place or fill. A card is two objects, an outer container that is
 * moved or scaled and a face inside it that holds the content; CardOf and FaceOf go from one to
 * the other. PopUpCard chains Dim, CardBox and Pop, and Ribbon builds on CardBox.
 */
#include "game/scenes/ScreenKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ui/PanelBase.h"
#include "game/ui/UIFade.h"
#include "game/ui/UIMove.h"
#include "game/ui/UIScale.h"

namespace game::kit {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using engine::ui::Button;
using engine::ui::Image;
using engine::ui::ImageShape;
using engine::ui::Label;
using engine::ui::RectTransform;
using S = UIStyle;

void RegisterPanel(std::vector<PanelDTO>* rows, TypePanelUI type, PanelBase* panel) {
  // Without a table the panel gets no row but is still switched off.
  if (rows) rows->push_back(PanelDTO::Make(type, panel));
  panel->gameObject()->SetActive(false);
}

engine::Transform* CardOf(Image* face) { return face->transform()->parent(); }

// The lookup goes by the child's name, so renaming that object would leave PopUpCard and Ribbon
// without a place for their content.
engine::Transform* FaceOf(RectTransform* card) { return card->Find("Face"); }

// Unlike Dim and Pop, this does not add the animation to a panel's m_elementAnims: the caller
// pushes the returned move itself.
UIMove* SlideIn(engine::Transform* t, Vector3 hide, Vector3 show, float duration) {
  auto* move = t->gameObject()->AddComponent<UIMove>();
  move->m_hidePos = hide;
  move->m_showPos = show;
  move->SetDuration(duration);
  return move;
}

Image* Dim(PanelBase* panel, engine::Transform* parent, Color color) {
  auto* img = S::Fill("Dim", parent, color);
  auto* fade = img->gameObject()->AddComponent<UIFade>();
  // Only the alpha differs between the two ends, so the fade changes opacity and never the tint.
  fade->m_hideValue = Color{color.r, color.g, color.b, 0.f};
  fade->m_showValue = color;
  fade->m_duration = 0.2f;
  panel->m_elementAnims.push_back(fade);
  return img;
}

void Pop(PanelBase* panel, engine::Transform* card, float duration) {
  auto* scale = card->gameObject()->AddComponent<UIScale>();
  scale->m_hidePos = Vector3{0.6f};
  scale->m_showPos = Vector3{1.f};
  scale->m_duration = duration;
  panel->m_elementAnims.push_back(scale);
}

RectTransform* CardBox(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size, Color color,
                       float radius) {
  auto* face = S::Card(name, parent, S::kCenter, pos, size, color, radius);
  // The cast is unchecked: it holds only while UIStyle::Card puts the face directly under a
  // RectTransform.
  return static_cast<RectTransform*>(face->transform()->parent());
}

engine::Transform* PopUpCard(PanelBase* panel, Vector2 pos, Vector2 size) {
  Dim(panel, panel->transform());
  auto* card = CardBox("Card", panel->transform(), pos, size, S::PopUpFace(S::kDim));
  Pop(panel, card);
  return FaceOf(card);
}

RectTransform* Ribbon(engine::Transform* parent, Vector2 pos, const std::string& text, Color color) {
  auto* box = CardBox("Title", parent, pos, {860.f, 170.f}, color, 60.f);
  S::Text("Text", FaceOf(box), S::kCenter, {0.f, 4.f}, {820.f, 150.f}, text, 74.f, S::kWhite);
  return box;
}

Image* CountdownRim(engine::Transform* parent, Vector2 pos, Vector2 buttonSize) {
  // The rim is 28 larger than the button both ways, so 14 shows on each side: a 288 x 104 button
  // gets a 316 x 132 rim.
  auto* rt = S::Node("Border", parent, S::kCenter, pos, buttonSize + Vector2{28.f, 28.f});
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetShape(ImageShape::RoundedRectangle);
  img->SetCornerRadius(62.f);
  img->SetColor(S::kGold);
  img->SetFillMethod(engine::ui::FillMethod::Radial360);
  img->SetFillOrigin(engine::ui::fill_origin::RadialTop);
  img->SetFillClockwise(true);
  img->SetFillAmount(1.f);
  // The rim reaches past the button and must not take touches meant for it or its surroundings.
  img->SetRaycastTarget(false);
  return img;
}

Label* LeftText(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size, const std::string& text,
                float fontSize, Color color, bool bold) {
  auto* l = S::Text(name, parent, S::kCenter, pos, size, text, fontSize, color, bold);
  l->SetAlignment(engine::ui::TextAlignment::Left);
  return l;
}

Label* RightText(const std::string& name, engine::Transform* parent, Vector2 pos, Vector2 size,
                 const std::string& text, float fontSize, Color color) {
  auto* l = S::Text(name, parent, S::kCenter, pos, size, text, fontSize, color);
  l->SetAlignment(engine::ui::TextAlignment::Right);
  return l;
}

Button* CloseButton(engine::Transform* face, Vector2 cardSize, const std::string& binding,
                    const engine::Component* owner, std::function<void()> handler) {
  // The centre lies 70 in from the right and top edges, which leaves 70 - 52 = 18 between disc and
  // edge. On a 900 x 1200 card it lands at (380, 530).
  return S::MakeButton("BtnClose", face, S::kCenter, {cardSize.x * 0.5f - 70.f, cardSize.y * 0.5f - 70.f},
                       {104.f, 104.f}, "\xE2\x9C\x95", 56.f, S::kRed, binding, owner, std::move(handler));
}

}  // namespace game::kit
