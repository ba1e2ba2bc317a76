/*
 * Lays root canvases out over the window and answers which canvas governs an object. Root, sort
 * order and visibility are worked out by walking the parents at each call, so no result is stored
 * that reparenting could make stale. Enabling a canvas installs the event system, registers the
 * canvas and lays it out; disabling unregisters it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIFrame.h"

namespace engine::ui {

// The RectTransform is made first, since Awake logs an error for a canvas without one.
Canvas* Canvas::Create(std::string name, int sortingOrder) {
  RectTransform* rt = RectTransform::Create(std::move(name));
  Canvas* c = rt->gameObject()->AddComponent<Canvas>();
  c->SetSortingOrder(sortingOrder);
  return c;
}

RectTransform* Canvas::rectTransform() const { return RectTransform::Of(transform()); }

bool Canvas::isRootCanvas() const {
  for (GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (Of(g)) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // No early exit: a canvas met higher up replaces the last one, so the topmost wins, or this one
  // when none is above.
  for (GameObject* g = gameObject()->parent(); g; g = g->parent())
    if (auto* c = Of(g)) root = c;
  return const_cast<Canvas*>(root);
}

float Canvas::ScaleFactor() {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // The smaller ratio keeps the whole reference in view: a 540 x 1200 window gives min(0.5, 0.625)
  // = 0.5, and RootSize then yields 1080 x 2400 units.
  return std::min(w / kReferenceWidth, h / kReferenceHeight);
}

Vector2 Canvas::RootSize() {
  float s = ScaleFactor();
  return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

int Canvas::effectiveSortingOrder() const {
  for (const GameObject* g = gameObject(); g; g = g->parent()) {
    auto* c = Of(g);
    if (!c) continue;
    // A nested canvas without the override defers to the nearest one above that overrides or is
    // the root.
    if (c->overrideSorting() || c->isRootCanvas()) return c->sortingOrder();
  }
  return sortingOrder_;
}

bool Canvas::isShown() const {
  if (!gameObject()->activeInHierarchy()) return false;
  for (const GameObject* g = gameObject(); g; g = g->parent())
    for (auto& c : g->components())
      if (c->kind() == Kind::Canvas && !c->enabled()) return false;
  return true;
}

void Canvas::Awake() {
  if (!rectTransform())
    Log::Error("Canvas on '" + gameObject()->name() + "' needs a RectTransform (GameObject::Create<RectTransform>)");
}

void Canvas::OnEnable() {
  UIEventSystem::Install();
  detail::RegisterCanvas(this);
  LayoutRoot();
}

void Canvas::OnDisable() { detail::UnregisterCanvas(this); }

void Canvas::LayoutRoot() {
  RectTransform* rt = rectTransform();
  if (!rt || !isRootCanvas()) return;
  float s = ScaleFactor();
  Vector2 size = RootSize();
  Vector2 center{static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f};
  // When the window has not changed the setters are skipped.
  if (rt->sizeDelta() == size && rt->localScale() == Vector3{s, s, 1.f} && rt->anchorMin() == Vector2{0.5f} &&
      rt->anchorMax() == Vector2{0.5f} && rt->pivot() == Vector2{0.5f} &&
      Vector2{rt->localPosition()} == center)
    return;
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(size);
  rt->SetLocalScale({s, s, 1.f});
  rt->SetAnchoredPosition(center);
}

}  // namespace engine::ui
