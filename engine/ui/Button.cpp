#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectMask.h"

namespace engine::ui {

void Button::Bind(std::string binding, const Component* owner, std::function<void()> handler) {
  AddBinding(std::move(binding));
  if (handler) onClick.AddListener(owner, std::move(handler));
}

void Button::AddBinding(std::string binding) {
  if (!HasBinding(binding)) bindings_.push_back(std::move(binding));
}

bool Button::HasBinding(std::string_view binding) const {
  return std::find(bindings_.begin(), bindings_.end(), binding) != bindings_.end();
}

void Button::SetInteractable(bool on) {
  if (on == interactable_) return;
  interactable_ = on;
  if (!on) pressedBy_ = kNone;
  ApplyLook();
}

Graphic* Button::targetGraphic() const {
  if (targetSet_) return target_.Get();
  return gameObject()->GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* g) {
  if (Graphic* old = targetGraphic(); old && old != g) old->SetTint(Color::white());
  target_ = Ref<Graphic>(g);
  targetSet_ = true;
  ApplyLook();
}

void Button::ApplyLook() {
  Graphic* g = targetGraphic();
  if (!g) return;
  if (!interactable_)
    g->SetTint(disabled_);
  else if (pressedBy_ != kNone)
    g->SetTint(pressed_);
  else
    g->SetTint(normal_);
}

bool Button::IsTappable() const {
  if (!isActiveAndEnabled() || !interactable_) return false;
  auto* rt = dynamic_cast<RectTransform*>(transform());
  Canvas* c = gameObject()->GetComponentInParent<Canvas>();
  if (!rt || !c || !c->isShown() || !c->rootCanvas()->isActiveAndEnabled()) return false;
  Rect r = rt->rect();
  if (r.width <= 0.f || r.height <= 0.f) return false;
  Rect s = rt->ScreenRect();
  if (s.width < 0.5f || s.height < 0.5f) return false;  // scaled to nothing
  Vector2 centre = rt->ScreenCenter();
  if (centre.x < 0.f || centre.y < 0.f || centre.x > static_cast<float>(Screen::width()) ||
      centre.y > static_cast<float>(Screen::height()))
    return false;
  // Clipped away by a mask above it (a page of a scroll view that is not shown)?
  for (GameObject* g = gameObject()->parent(); g; g = g->parent()) {
    auto* mask = g->GetComponent<RectMask>();
    auto* mrt = dynamic_cast<RectTransform*>(g->transform());
    if (mask && mask->isActiveAndEnabled() && mrt && !mrt->ContainsScreenPoint(centre)) return false;
  }
  return true;
}

void Button::OnPointerDown(const PointerEventData& e) {
  if (!interactable_) return;
  pressedBy_ = e.pointerId;
  ApplyLook();
}

void Button::OnPointerUp(const PointerEventData& e) {
  if (pressedBy_ != e.pointerId) return;
  pressedBy_ = kNone;
  ApplyLook();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!interactable_ || !isActiveAndEnabled()) return;
  onClick.Invoke();
}

void Button::OnEnable() { ApplyLook(); }

void Button::OnDisable() {
  pressedBy_ = kNone;
  ApplyLook();
}


}  // namespace engine::ui
