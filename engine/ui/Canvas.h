#pragma once
// Canvas: a drawing layer of the screen-space interface. A root canvas covers the window, scaled
// from the 1080 x 1920 portrait reference so that all of the reference stays visible; a nested
// canvas with overrideSorting draws as a layer of its own order (upgrade cards above a tutorial's
// dimming), otherwise it draws with its parent in hierarchy order.
#include <string>
#include <vector>

#include "engine/core/ChangeStamp.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class RectTransform;

class Canvas : public Component {
 public:
  static constexpr float kReferenceWidth = 1080.f;
  static constexpr float kReferenceHeight = 1920.f;

  // A canvas anywhere, even on a plain object, decides which canvases below it are roots.
  Canvas() : Component(Kind::Canvas) { ChangeStamp::Bump(); }
  ~Canvas() override { ChangeStamp::Bump(); }

  /// A root object with a RectTransform and a Canvas of that sort order, in the scene being built.
  static Canvas* Create(std::string name, int sortingOrder = 0);

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) {
    sortingOrder_ = order;
    ChangeStamp::Bump();
  }
  /// Only nested canvases use it: on, the canvas is a layer with its own sortingOrder.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) {
    overrideSorting_ = on;
    ChangeStamp::Bump();
  }

  /// The object's canvas, if it has one: GetComponent<Canvas> without the cast (the layout asks
  /// it of every element every frame).
  static Canvas* Of(const GameObject* go) {
    for (auto& c : go->components())
      if (c->kind() == Kind::Canvas) return static_cast<Canvas*>(c.get());
    return nullptr;
  }

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  /// Canvas units to window pixels: min(width / 1080, height / 1920) of the window.
  static float ScaleFactor();
  /// Size of a root canvas in canvas units for the current window (at least the reference).
  static Vector2 RootSize();
  /// Sort order this canvas draws at (its own, or that of the layer it draws in).
  int effectiveSortingOrder() const;
  /// True when this canvas and every canvas above it is enabled and active.
  bool isShown() const;

  RectTransform* rectTransform() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Lays a root canvas out over the window (size, scale, position) and syncs its elements; run
  /// by the interface each frame, and by hit tests on demand.
  void LayoutRoot();

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
};

}  // namespace engine::ui
