/*
 * Places interface rectangles by anchors inside their parent's rectangle and converts between
 * local units and window pixels. A setter that changes a rectangle goes through ChangeRect, which
 * first takes over positions written by hand, then changes the fields, drops cached rectangles and
 * places the subtree again. The anchored position is what is kept and the local position is
 * derived from it; written_ and lastReference_ tell which side moved since the last placing.
 * Screen queries multiply the local matrices up to the root canvas and then flip y.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFrame.h"
#include <limits>

namespace engine::ui {

Rect Rect::Intersect(const Rect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
  // Rectangles that only touch count as empty: {0,0,10,10} and {10,0,5,5} give x0 = x1 = 10, so
  // the size is zero.
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0.f, 0.f};
  return {x0, y0, x1 - x0, y1 - y0};
}

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create<RectTransform>(std::move(name), parent);
  return static_cast<RectTransform*>(go->transform());
}

static const RectTransform* AsRect(const Transform* t) { return RectTransform::Of(t); }

Rect RectTransform::ParentRect() const {
  const RectTransform* p = AsRect(parent());
  return p ? p->rect() : Rect{};
}

// A stale key makes this ask the parent for its rectangle, which may ask its own parent in turn;
// with fresh keys the walk stops at the first cached one.
Rect RectTransform::rect() const {
  const uint64_t key = RectKey();
  if (rectKey_ != key) {
    rect_ = RectIn(ParentRect());
    rectKey_ = key;
  }
  return rect_;
}

// Anchors give a share of the parent's size and sizeDelta adds to it: in a parent 200 wide,
// anchors 0 to 1 and sizeDelta -20 give 180, and pivot 0.5 puts x at -90.
Rect RectTransform::RectIn(const Rect& pr) const {
  Vector2 size = pr.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The result is in the parent's local units, as localPosition is, because the parent's rectangle
// is relative to its own pivot. With parent x -100, width 200, anchors 0.25 to 0.75 and pivot 0,
// the reference is -100 + 200 * 0.25 = -50.
Vector2 RectTransform::AnchorReference(const Rect& pr) const {
  return pr.min() + pr.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::Apply() const { ApplyIn(ParentRect()); }

// Overwrites the local x and y without looking at them, so a position set by hand must have been
// taken over by a Sync before this runs. Local z is kept.
void RectTransform::ApplyIn(const Rect& pr) const {
  Vector2 ref = AnchorReference(pr);
  Vector3 lp{ref + anchored_, localPosition().z};
  const_cast<RectTransform*>(this)->SetLocalPosition(lp);
  written_ = lp;
  lastReference_ = ref;
  placed_ = true;
}

void RectTransform::Sync() const { SyncIn(ParentRect()); }

void RectTransform::SyncIn(const Rect& pr) const {
  Vector3 lp = localPosition();
  if (!placed_) {
    // Untouched since creation: sit on the anchors. Moved by hand before any layout: keep it.
    if (lp.x == 0.f && lp.y == 0.f) {
      Vector2 ref = AnchorReference(pr);
      const_cast<RectTransform*>(this)->SetLocalPosition({ref + anchored_, lp.z});
      written_ = localPosition();
      lastReference_ = ref;
      placed_ = true;
      return;
    }
    written_ = Vector3{lp.x + 1.f, lp.y, lp.z};  // force the take-over below
  }
  Vector2 ref = AnchorReference(pr);
  // Only x and y are compared, so a z written by hand stays as it is. A hand-made move wins over a
  // moved reference: the element stays where it was put and the anchored position is worked out
  // against the new reference.
  if (lp.x != written_.x || lp.y != written_.y) {
    anchored_ = Vector2{lp.x, lp.y} - ref;
    written_ = lp;
    lastReference_ = ref;
    placed_ = true;
    return;
  }
  // The parent's rectangle or this element's anchors moved the reference, so the anchored position
  // holds and the local one follows.
  if (ref != lastReference_) {
    Vector3 np{ref + anchored_, lp.z};
    const_cast<RectTransform*>(this)->SetLocalPosition(np);
    written_ = np;
    lastReference_ = ref;
  }
}

// The subtree walks hand each element its parent's rectangle: asking every element for its own
// would walk all its parents again (a scene's build moves thousands of elements).
void RectTransform::SyncSubtree() const { SubtreeIn(ParentRect(), &RectTransform::SyncIn); }

void RectTransform::ApplySubtree() const { SubtreeIn(ParentRect(), &RectTransform::ApplyIn); }

// Works from the top down, with rectangles computed directly instead of through the cache. A child
// with a plain transform ends the walk on its branch, so elements below it are not reached.
void RectTransform::SubtreeIn(const Rect& pr, void (RectTransform::*step)(const Rect&) const) const {
  (this->*step)(pr);
  const auto& children = gameObject()->children();
  if (children.empty()) return;
  const Rect own = RectIn(pr);
  for (auto& ch : children)
    if (auto* r = AsRect(ch->transform())) r->SubtreeIn(own, step);
}

template <class F>
void RectTransform::ChangeRect(F&& change) {
  // Must come before the change: it turns hand-written positions in the whole subtree into
  // anchored ones against the old rectangles. Without it ApplySubtree would overwrite them.
  SyncSubtree();
  change();
  // A key of 0 forgets this rectangle alone, which is enough without children. Raising geometry_
  // makes the cached rectangle of every element stale.
  if (gameObject()->children().empty())
    rectKey_ = 0;
  else
    ++geometry_;  // every rectangle below may follow this one
  ApplySubtree();
  // Its rectangle and its subtree's are new for the next layout walk. Shown, the change counts as a
  // move even when nothing moved (resized about its pivot): hit tests must see the new size.
  if (gameObject()->activeInHierarchy())
    ChangeStamp::Moved(this);
  else
    ChangeStamp::Touched(this);
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (v != anchorMin_) ChangeRect([&] { anchorMin_ = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (v != anchorMax_) ChangeRect([&] { anchorMax_ = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min != anchorMin_ || max != anchorMax_) ChangeRect([&] {
      anchorMin_ = min;
      anchorMax_ = max;
    });
}
void RectTransform::Stretch() {
  ChangeRect([&] {
    anchorMin_ = {0.f, 0.f};
    anchorMax_ = {1.f, 1.f};
    sizeDelta_ = {0.f, 0.f};
    anchored_ = {0.f, 0.f};
  });
}
void RectTransform::SetPivot(Vector2 v) {
  if (v != pivot_) ChangeRect([&] { pivot_ = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (v != sizeDelta_) ChangeRect([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}
// Moving needs no ChangeRect: rectangles are relative to their own pivot, so none of them changes.
void RectTransform::SetAnchoredPosition(Vector2 p) {
  Sync();
  anchored_ = p;
  Apply();
}
Vector3 RectTransform::anchoredPosition3D() const {
  Sync();
  return {anchored_, localPosition().z};
}
void RectTransform::SetAnchoredPosition3D(Vector3 p) {
  Sync();
  anchored_ = {p.x, p.y};
  Vector3 lp = localPosition();
  // The new z is written first because Apply reads z back from the local position.
  SetLocalPosition({lp.x, lp.y, p.z});
  Apply();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2{1.f} - pivot_); }
// Moves the lower-left corner and holds the upper-right one. With sizeDelta 100, pivot 0.5 and
// anchored 0 the corners are -50 and 50; setting -30 gives d = 20, sizeDelta 80 and anchored 10,
// so they become -30 and 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  ChangeRect([&] {
    Vector2 d = v - (anchored_ - sizeDelta_ * pivot_);
    sizeDelta_ -= d;
    anchored_ += d * (Vector2{1.f} - pivot_);
  });
}
// The mirror case: from the same start, setting 70 gives d = 20, sizeDelta 120 and anchored 10, so
// the lower corner stays at -50.
void RectTransform::SetOffsetMax(Vector2 v) {
  ChangeRect([&] {
    Vector2 d = v - (anchored_ + sizeDelta_ * (Vector2{1.f} - pivot_));
    sizeDelta_ += d;
    anchored_ += d * pivot_;
  });
}
// Subtracts the anchors' span: a size of 150 over half of a parent 200 wide needs sizeDelta 50.
// The size holds until the parent's size changes, unless the anchors are together.
void RectTransform::SetSize(Vector2 size) {
  SetSizeDelta(size - ParentRect().size() * (anchorMax_ - anchorMin_));
}

void RectTransform::Place(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta,
                          Vector2 anchoredPosition) {
  const Vector3 lp = localPosition();
  // Untouched since creation (the first Sync would sit it on its anchors, whatever they were):
  // the four steps end where one placing from the final values ends.
  if (placed_ || lp.x != 0.f || lp.y != 0.f || !gameObject()->children().empty()) {
    SetAnchors(anchorMin, anchorMax);
    SetPivot(pivot);
    SetSizeDelta(sizeDelta);
    SetAnchoredPosition(anchoredPosition);
    return;
  }
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  pivot_ = pivot;
  sizeDelta_ = sizeDelta;
  anchored_ = anchoredPosition;
  // There are no children on this path, so only its own cached rectangle has to go.
  rectKey_ = 0;
  ApplyIn(ParentRect());
  ChangeStamp::Touched(this);
}

const Matrix4x4& RectTransform::localMatrix() const {
  // matrixRevision_ starts with all bits set, so that the first call builds the matrix.
  if (matrixRevision_ != localRevision()) {
    localMatrix_ = glm::translate(Matrix4x4(1.f), localPosition()) * glm::mat4_cast(localRotation()) *
                   glm::scale(Matrix4x4(1.f), localScale());
    matrixRevision_ = localRevision();
  }
  return localMatrix_;
}

// Each parent's matrix goes on the left, so a point passes through the innermost element first.
// Without a root canvas the walk ends at the first parent that is not an interface element, and
// the result is relative to that parent.
Matrix4x4 RectTransform::canvasToScreenMatrix() const {
  Matrix4x4 m(1.f);
  const RectTransform* t = this;
  while (t) {
    if (auto* c = Canvas::Of(t->gameObject()); c && c->isRootCanvas()) {
      // The root is laid out before its matrix is read; the elements below it are synced instead.
      const_cast<Canvas*>(c)->LayoutRoot();
      m = t->localMatrix() * m;
      break;
    }
    t->Sync();
    m = t->localMatrix() * m;
    t = AsRect(t->parent());
  }
  return m;
}

// The matrix gives y up and window points have y down: in a window 1920 high, y 100 becomes 1820.
Vector2 RectTransform::ToScreen(const Matrix4x4& m, Vector2 local) {
  Vector4 p = m * Vector4(local.x, local.y, 0.f, 1.f);
  return {p.x, static_cast<float>(Screen::height()) - p.y};
}

static void CornersOf(const Matrix4x4& m, const Rect& r, Vector2 out[4]) {
  out[0] = RectTransform::ToScreen(m, {r.xMin(), r.yMin()});
  out[1] = RectTransform::ToScreen(m, {r.xMin(), r.yMax()});
  out[2] = RectTransform::ToScreen(m, {r.xMax(), r.yMax()});
  out[3] = RectTransform::ToScreen(m, {r.xMax(), r.yMin()});
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
  Matrix4x4 m = canvasToScreenMatrix();
  CornersOf(m, rect(), out);
}

Rect RectTransform::ScreenRect() const { return ScreenRectOf(canvasToScreenMatrix(), rect()); }

Rect RectTransform::ScreenRectOf(const Matrix4x4& m, const Rect& local) {
  Vector2 c[4];
  CornersOf(m, local, c);
  Vector2 lo = c[0], hi = c[0];
  // All four corners are needed, since a rotated element may have its extremes at any of them.
  for (auto& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::ScreenCenter() const { return LocalToScreen(rect().center()); }

Vector2 RectTransform::LocalToScreen(Vector2 local) const { return ToScreen(canvasToScreenMatrix(), local); }

Vector2 RectTransform::ScreenToLocal(Vector2 p) const {
  // Starts as NaN, so a conversion that writes nothing does not pass for a real point.
  Vector2 out{std::numeric_limits<float>::quiet_NaN()};
  detail::ScreenToLocalWith(canvasToScreenMatrix(), {p.x, static_cast<float>(Screen::height()) - p.y}, out);
  return out;
}

// Tests in local units, where the rectangle is axis-aligned even if the element is rotated on
// screen. Points on the edge count as inside.
bool RectTransform::ContainsScreenPoint(Vector2 p) const {
  Vector2 local;
  if (!detail::ScreenToLocalWith(canvasToScreenMatrix(), {p.x, static_cast<float>(Screen::height()) - p.y}, local))
    return false;
  return rect().Contains(local);
}

Canvas* RectTransform::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

}  // namespace engine::ui
