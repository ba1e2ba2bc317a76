#pragma once
// Pieces the screen builders share: panels filling the screen, pop-up cards with their dimming,
// slide and pop animations, ribbons, countdown rims and aligned texts. UIStyle has the palette and
// the basic shapes; these compose them the way every screen of the game does.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Enums.h"
#include "game/ui/PanelDTO.h"
#include "game/ui/UIStyle.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Label;
}  // namespace engine::ui

namespace game {

class PanelBase;
class UIMove;

namespace kit {

/// A panel filling `root`: its content stays inside the centred 1080 x 1920 reference, which the
/// canvas keeps visible at any aspect.
template <class T>
T* MakePanel(const char* name, engine::Transform* root) {
  return UIStyle::Full(name, root)->gameObject()->template AddComponent<T>();
}

/// Appends the panel's row to the panel table (when given) and switches the panel off.
void RegisterPanel(std::vector<PanelDTO>* rows, TypePanelUI type, PanelBase* panel);

/// The container of a card face made by UIStyle::Card (the object to move, scale or switch).
engine::Transform* CardOf(engine::ui::Image* face);
/// The face of a card container made by CardBox.
engine::Transform* FaceOf(engine::ui::RectTransform* card);

/// Slides `t` between a hidden and a shown local position as its panel hides and shows.
UIMove* SlideIn(engine::Transform* t, engine::Vector3 hide, engine::Vector3 show, float duration = 0.3f);
/// A full-screen dimming that swallows touches to what lies under the pop-up, fading in.
engine::ui::Image* Dim(PanelBase* panel, engine::Transform* parent, engine::Color color = UIStyle::kDim);
/// Pops `card` (a container) from 0.6 to full size as the panel shows.
void Pop(PanelBase* panel, engine::Transform* card, float duration = 0.25f);
/// A card; returns its container.
engine::ui::RectTransform* CardBox(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                   engine::Vector2 size, engine::Color color = UIStyle::kCard, float radius = 48.f);
/// A pop-up's dimming and its card popping in; returns the card's face, where the content goes.
engine::Transform* PopUpCard(PanelBase* panel, engine::Vector2 pos, engine::Vector2 size);
/// A ribbon title on a coloured card; returns its container.
engine::ui::RectTransform* Ribbon(engine::Transform* parent, engine::Vector2 pos, const std::string& text,
                                  engine::Color color);
/// A rounded rim behind a button, drained clockwise from the top as a countdown.
engine::ui::Image* CountdownRim(engine::Transform* parent, engine::Vector2 pos, engine::Vector2 buttonSize);
engine::ui::Label* LeftText(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                            engine::Vector2 size, const std::string& text, float fontSize, engine::Color color,
                            bool bold = true);
engine::ui::Label* RightText(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                             engine::Vector2 size, const std::string& text, float fontSize, engine::Color color);
/// A close button: a red disc with a cross at the top-right corner of a card face.
engine::ui::Button* CloseButton(engine::Transform* face, engine::Vector2 cardSize, const std::string& binding,
                                const engine::Component* owner, std::function<void()> handler);

}  // namespace kit
}  // namespace game
