#pragma once
// RectTransform: the transform of an interface element, a rectangle placed by anchors in its
// parent's rectangle. Units are canvas units (the 1080 x 1920 reference), y up.
#include <string>

#include "engine/core/Transform.h"

namespace engine::ui {

class Canvas;
namespace detail {
struct FrameWalker;
}

/// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
  float x = 0.f, y = 0.f, width = 0.f, height = 0.f;
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool Overlaps(const Rect& o) const {
    return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax();
  }
  /// Intersection; empty (zero size) when they do not overlap.
  Rect Intersect(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

class RectTransform : public Transform {
 public:
  RectTransform() { interface_ = true; }
  /// A new interface element: GameObject::Create<RectTransform>(name, parent), returned as its
  /// RectTransform.
  static RectTransform* Create(std::string name, Transform* parent = nullptr);
  /// The transform as an interface element; null for a plain one (no dynamic_cast: the layout
  /// asks this of every element it walks).
  static RectTransform* Of(Transform* t) { return t && t->isInterface() ? static_cast<RectTransform*>(t) : nullptr; }
  static const RectTransform* Of(const Transform* t) {
    return t && t->isInterface() ? static_cast<const RectTransform*>(t) : nullptr;
  }

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  /// Anchors on all four edges of the parent with no margin: the element fills its parent.
  void Stretch();
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);

  /// Position of the pivot relative to the anchor point, in the parent's units.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 p);
  /// As anchoredPosition, with the local z (kept apart; it does not move the element on screen).
  Vector3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 p);

  /// Size added to the anchors' span: with anchors together this is the size itself.
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  /// Lower-left and upper-right corners relative to the anchors (stretch margins).
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  /// Sets sizeDelta so that the rectangle has this size under the current anchors.
  void SetSize(Vector2 size);
  /// SetAnchors, SetPivot, SetSizeDelta, then SetAnchoredPosition, to the same result; an element
  /// not yet laid out and without children is placed once instead of four times.
  void Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta, Vector2 anchoredPosition);

  /// The rectangle in local units, relative to the pivot.
  Rect rect() const;
  Vector2 size() const { return rect().size(); }

  /// Window pixels (y down, as input positions) of the corners: lower-left, upper-left,
  /// upper-right, lower-right.
  void GetScreenCorners(Vector2 out[4]) const;
  /// Bounds of the screen corners, in window pixels, y down (x, y = top-left corner).
  Rect ScreenRect() const;
  Vector2 ScreenCenter() const;
  /// As ScreenRect and LocalToScreen, with the canvas-to-screen matrix and rectangle already at hand.
  static Rect ScreenRectOf(const Matrix4x4& canvasToScreen, const Rect& local);
  static Vector2 ToScreen(const Matrix4x4& canvasToScreen, Vector2 local);
  /// Window point (y down) to this element's local units (relative to the pivot).
  Vector2 ScreenToLocal(Vector2 screenPoint) const;
  /// Local units to a window point (y down).
  Vector2 LocalToScreen(Vector2 local) const;
  /// True when the window point lies inside the rectangle (rotation and scale included).
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  /// Nearest canvas on this object or above it; null when the element is under none.
  Canvas* canvas() const;
  /// Canvas units to window pixels: the local-to-screen matrix (y up, origin lower-left).
  Matrix4x4 canvasToScreenMatrix() const;

  /// translate * rotate * scale of the local values, kept until one of them is written again.
  const Matrix4x4& localMatrix() const;

  /// Brings localPosition in line with the anchors after the parent's rectangle changed, and takes
  /// a localPosition that game code set directly as the new anchored position. The canvas runs
  /// this over its elements once a frame; accessors run it for themselves.
  void Sync() const;

 private:
  friend class Canvas;
  friend struct detail::FrameWalker;
  Rect ParentRect() const;
  Rect RectIn(const Rect& parentRect) const;
  Vector2 AnchorReference(const Rect& parentRect) const;
  void SyncIn(const Rect& parentRect) const;
  void Apply() const;
  void ApplyIn(const Rect& parentRect) const;
  void SyncSubtree() const;
  void ApplySubtree() const;
  // `step` on this element and every element below it, each given its parent's rectangle.
  void SubtreeIn(const Rect& parentRect, void (RectTransform::*step)(const Rect&) const) const;
  template <class F>
  void ChangeRect(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.f, 100.f};
  // anchoredPosition is the truth; localPosition follows it. written_ is the localPosition we
  // last wrote, so that a direct SetLocalPosition by game code can be told apart.
  mutable Vector2 anchored_{0.f, 0.f};
  mutable Vector3 written_{0.f, 0.f, 0.f};
  mutable Vector2 lastReference_{0.f, 0.f};
  mutable bool placed_ = false;
  // rect() as last computed, good while no element with children changed its rectangle and
  // nothing was re-parented since (the key is the sum of both counts); a childless element that
  // changes its own rectangle only forgets its own.
  mutable Rect rect_;
  mutable uint64_t rectKey_ = 0;
  inline static uint64_t geometry_ = 1;
  static uint64_t RectKey() { return geometry_ + parentingRevision(); }
  mutable Matrix4x4 localMatrix_{1.f};
  mutable uint64_t matrixRevision_ = ~uint64_t{0};
  // Where the last recorded layout walk met this element, so that a move re-walks only its
  // subtree: the walk's number, its screen matrix and rectangle, the clip it got from above, the
  // layer it drew in and its graphics' place there.
  struct WalkRecord {
    uint64_t walk = 0;
    Matrix4x4 matrix{1.f};
    Rect rect;
    Rect clipIn;
    bool clippedIn = false;
    bool root = false;
    bool targets = true;  // the subtree holds a hit-test target
    uint32_t layer = 0;
    uint32_t firstItem = 0;
    uint32_t items = 0;
  };
  mutable WalkRecord walked_;
};

}  // namespace engine::ui
