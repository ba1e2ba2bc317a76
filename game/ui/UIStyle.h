#pragma once
// Look and layout helpers for building the screens in code: the palette, rounded cards, bold
// labels with an outline-like shadow, and buttons that carry their automation binding.
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace engine::ui

namespace game {

class UIStyle {
 public:
  // Palette.
  static constexpr engine::Color kInk{0.12f, 0.14f, 0.22f, 1.f};
  static constexpr engine::Color kInkSoft{0.36f, 0.39f, 0.49f, 1.f};
  static constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
  static constexpr engine::Color kCard{1.f, 1.f, 1.f, 0.96f};
  static constexpr engine::Color kCardShade{0.09f, 0.11f, 0.2f, 0.22f};
  static constexpr engine::Color kPill{0.1f, 0.12f, 0.2f, 0.72f};
  static constexpr engine::Color kDim{0.04f, 0.05f, 0.1f, 0.62f};
  static constexpr engine::Color kOrange{1.f, 0.55f, 0.12f, 1.f};
  static constexpr engine::Color kGreen{0.2f, 0.74f, 0.36f, 1.f};
  static constexpr engine::Color kBlue{0.2f, 0.5f, 0.95f, 1.f};
  static constexpr engine::Color kPurple{0.55f, 0.35f, 0.9f, 1.f};
  static constexpr engine::Color kRed{0.93f, 0.27f, 0.27f, 1.f};
  static constexpr engine::Color kGold{1.f, 0.8f, 0.16f, 1.f};
  static constexpr engine::Color kGrey{0.6f, 0.63f, 0.7f, 1.f};

  /// What a card face of `face` shows over a pop-up's dimming `dim` and the card's own shade, on
  /// the light views behind the pop-ups, as one opaque colour. An opaque face lets the renderer
  /// leave out the dimming and the scene under it; the translucent face let through about 1 % of
  /// what lay behind, under two levels of 255.
  static engine::Color PopUpFace(engine::Color dim, engine::Color face = kCard);

  // Anchor presets (x, y in the parent, 0..1).
  static constexpr engine::Vector2 kTop{0.5f, 1.f};
  static constexpr engine::Vector2 kTopLeft{0.f, 1.f};
  static constexpr engine::Vector2 kTopRight{1.f, 1.f};
  static constexpr engine::Vector2 kCenter{0.5f, 0.5f};
  static constexpr engine::Vector2 kBottom{0.5f, 0.f};
  static constexpr engine::Vector2 kLeft{0.f, 0.5f};
  static constexpr engine::Vector2 kRight{1.f, 0.5f};

  /// An element anchored at `anchor` (pivot at the same point unless given), placed at `pos`.
  static engine::ui::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                         engine::Vector2 pos, engine::Vector2 size);
  static engine::ui::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                         engine::Vector2 pivot, engine::Vector2 pos, engine::Vector2 size);
  /// An element filling its parent.
  static engine::ui::RectTransform* Full(const std::string& name, engine::Transform* parent);

  /// A rounded card with a soft shade under it: the object `name` holds a "Shade" and a "Face"
  /// child; the face's image is returned (its parent is the card to move, scale or switch).
  static engine::ui::Image* Card(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                 engine::Vector2 pos, engine::Vector2 size, engine::Color color, float radius = 36.f,
                                 bool shade = true);
  /// A plain image (rectangle unless a shape is set afterwards).
  static engine::ui::Image* Fill(const std::string& name, engine::Transform* parent, engine::Color color);
  static engine::ui::Image* Circle(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                   engine::Vector2 pos, float diameter, engine::Color color);

  /// A label; bold by default, centred, not a raycast target.
  static engine::ui::Label* Text(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                 engine::Vector2 pos, engine::Vector2 size, const std::string& text, float fontSize,
                                 engine::Color color = kInk, bool bold = true);

  /// A rounded button (a Card, the Button on the card object) with a caption "Face/Text", bound as `binding` ("Owner.Handler") to
  /// `handler` of `owner` (dropped with the owner).
  static engine::ui::Button* MakeButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                        engine::Vector2 pos, engine::Vector2 size, const std::string& caption,
                                        float fontSize, engine::Color color, const std::string& binding,
                                        const engine::Component* owner, std::function<void()> handler);
  /// The caption label of a button made by MakeButton.
  static engine::ui::Label* Caption(engine::ui::Button* button);

  /// A red dot with "!" at the top-right corner of `parent`.
  static engine::ui::Image* Badge(const std::string& name, engine::Transform* parent);

  /// A coin: a gold disc with "$".
  static engine::ui::Image* Coin(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                                 engine::Vector2 pos, float diameter);
};

}  // namespace game
