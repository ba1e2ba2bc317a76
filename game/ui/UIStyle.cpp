/*
 * Builds interface elements in code, as small trees of named objects. Node and Full create the
 * bare rectangle; the other builders add an image, label or button to it and return that
 * component, not the object. MakeButton goes through Card, so a button is a container with the
 * shade, the face and the caption inside the face. Caption later finds the label again by those
 * child names. No state is kept here: the callers hold what they are given.
 */
#include "game/ui/UIStyle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace game {

using engine::Color;
using engine::Vector2;
using namespace engine::ui;

RectTransform* UIStyle::Node(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos,
                             Vector2 size) {
  // The overloads differ only in their number of vectors, so one argument too many or too few
  // still compiles and turns a position into a pivot or a size.
  return Node(name, parent, anchor, anchor, pos, size);
}

RectTransform* UIStyle::Node(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pivot,
                             Vector2 pos, Vector2 size) {
  auto* rt = RectTransform::Create(name, parent);
  rt->Place(anchor, anchor, pivot, size, pos);
  return rt;
}

RectTransform* UIStyle::Full(const std::string& name, engine::Transform* parent) {
  auto* rt = RectTransform::Create(name, parent);
  rt->Stretch();
  return rt;
}

Image* UIStyle::Card(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     Color color, float radius, bool shade) {
  // A container holding the shade and the face: a child draws over its parent, so the shade
  // cannot live under the face's own object, and this way it follows the card when it moves.
  auto* rt = Node(name, parent, anchor, kCenter, pos, size);
  // Created before the face, so that the face is drawn over it.
  if (shade) {
    auto* s = Full("Shade", rt);
    // Equal offsets on both corners move the shade 10 units down and leave its size unchanged.
    s->SetOffsetMin({0.f, -10.f});
    s->SetOffsetMax({0.f, -10.f});
    auto* img = s->gameObject()->AddComponent<Image>();
    img->SetShape(ImageShape::RoundedRectangle);
    img->SetCornerRadius(radius);
    img->SetColor(kCardShade);
    // The shade sticks out below the card, and a tap on that strip must not count as a tap on the
    // card.
    img->SetRaycastTarget(false);
  }
  auto* img = Full("Face", rt)->gameObject()->AddComponent<Image>();
  img->SetShape(ImageShape::RoundedRectangle);
  img->SetCornerRadius(radius);
  img->SetColor(color);
  return img;
}

engine::Color UIStyle::PopUpFace(Color dim, Color face) {
  // The sky and ground the pop-ups open over, as bright as they are on average under a card.
  constexpr Color kBehind{0.93f, 0.93f, 0.93f, 1.f};
  auto over = [](const Color& src, const Color& dst) {
    const float a = src.a, k = 1.f - src.a;
    return Color{src.r * a + dst.r * k, src.g * a + dst.g * k, src.b * a + dst.b * k, 1.f};
  };
  // Layers go from back to front. With kDim and the default face, red goes from 0.93 to about
  // 0.378 under the dimming, 0.315 under the shade and 0.973 under the face.
  return over(face, over(kCardShade, over(dim, kBehind)));
}

Image* UIStyle::Fill(const std::string& name, engine::Transform* parent, Color color) {
  auto* rt = Full(name, parent);
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetColor(color);
  return img;
}

Image* UIStyle::Circle(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos,
                       float diameter, Color color) {
  auto* rt = Node(name, parent, anchor, kCenter, pos, {diameter, diameter});
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetShape(ImageShape::Circle);
  img->SetColor(color);
  img->SetRaycastTarget(false);
  return img;
}

Label* UIStyle::Text(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size,
                     const std::string& text, float fontSize, Color color, bool bold) {
  auto* rt = Node(name, parent, anchor, kCenter, pos, size);
  auto* label = rt->gameObject()->AddComponent<Label>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetBold(bold);
  label->SetColor(color);
  label->SetRaycastTarget(false);
  label->SetWordWrap(false);
  return label;
}

Button* UIStyle::MakeButton(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos,
                            Vector2 size, const std::string& caption, float fontSize, Color color,
                            const std::string& binding, const engine::Component* owner,
                            std::function<void()> handler) {
  // The radius is half the height, at most 48: a height of 80 gives 40 and fully round ends, a
  // height of 120 gives 48.
  auto* img = Card(name, parent, anchor, pos, size, color, size.y * 0.5f > 48.f ? 48.f : size.y * 0.5f);
  // Card returns the face, so its parent is the container. With the Button there, moving, scaling
  // or hiding the button takes the shade and caption along.
  auto* button = img->transform()->parent()->gameObject()->AddComponent<Button>();
  button->SetTargetGraphic(img);
  button->Bind(binding, owner, std::move(handler));
  Text("Text", img->transform(), kCenter, {0.f, 2.f}, size - Vector2{24.f, 8.f}, caption, fontSize, kWhite);
  return button;
}

Label* UIStyle::Caption(Button* button) {
  if (!button) return nullptr;
  // The path repeats the names given in Card and MakeButton; renaming either child there makes
  // this return null.
  auto* t = button->transform()->Find("Face/Text");
  return t ? t->gameObject()->GetComponent<Label>() : nullptr;
}

Image* UIStyle::Badge(const std::string& name, engine::Transform* parent) {
  // The dot's centre lies 12 units inside the corner and its radius is 28, so it reaches 16 units
  // past both edges.
  auto* dot = Circle(name, parent, kTopRight, {-12.f, -12.f}, 56.f, kRed);
  Text("Mark", dot->transform(), kCenter, {0.f, 1.f}, {56.f, 56.f}, "!", 38.f, kWhite);
  return dot;
}

Image* UIStyle::Coin(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos,
                     float diameter) {
  auto* coin = Circle(name, parent, anchor, pos, diameter, kGold);
  // All parts scale with the diameter: a coin of 100 has an inner disc of 74 and a sign of size
  // 55.
  auto* inner = Circle("Inner", coin->transform(), kCenter, {0.f, 0.f}, diameter * 0.74f, Color{1.f, 0.68f, 0.1f, 1.f});
  Text("Sign", inner->transform(), kCenter, {0.f, 1.f}, {diameter, diameter}, "$", diameter * 0.55f, kWhite);
  return coin;
}

}  // namespace game
