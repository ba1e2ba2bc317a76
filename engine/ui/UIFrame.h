#pragma once
// Internal to the toolkit: the canvases in use and one frame's view of them (layers of drawn
// elements with their screen matrices and clips), shared by hit testing and drawing.
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class GameObject;
}

namespace engine::ui {
class Canvas;
class Graphic;
}  // namespace engine::ui

namespace engine::ui::detail {

void RegisterCanvas(Canvas* c);
void UnregisterCanvas(Canvas* c);

struct DrawItem {
  Graphic* graphic = nullptr;
  Matrix4x4 matrix{1.f};  // local units to window pixels, y up
  Rect rect;              // local rectangle
  bool clipped = false;
  Rect clip;              // window pixels, y up
};

struct Layer {
  int order = 0;
  std::vector<DrawItem> items;
  uint32_t made = 0;  // its place in the order the walk made the layers (before sorting)
};

/// Layers in drawing order (lowest sort order first; equal orders in hierarchy order).
struct Frame {
  std::vector<Layer> layers;
  // Kept between collects so that a collect allocates nothing once warm.
  std::vector<Layer> spare;
  std::vector<Canvas*> roots;
  std::vector<uint32_t> layerAt;  // layer made n is layers[layerAt[n]]
  uint64_t walk = 0;              // the recorded walk this frame is, 0 for none
};

/// Lays out the root canvases and walks them. Inactive objects, disabled canvases and disabled
/// graphics are left out.
void CollectFrame(Frame& out);

/// As CollectFrame, for the one frame kept from collect to collect (hit tests). With `sameShape`
/// (nothing but moves and resizes of shown elements since its last update, ChangeStamp's
/// structural count unchanged) only the subtrees of the elements moved since are walked again;
/// the frame comes out the same as a whole collect would make it.
void UpdateFrame(Frame& frame, bool sameShape);

/// Raycast targets under the window point (y down), top-most first; one entry per object.
void Raycast(const Frame& frame, Vector2 screenPoint, std::vector<GameObject*>& out);
/// The first of them, null for none.
GameObject* RaycastTop(const Frame& frame, Vector2 screenPoint);

/// Window point (y up) to local units of the plane the matrix maps; false when it is edge-on.
bool ScreenToLocalWith(const Matrix4x4& m, Vector2 screenYUp, Vector2& out);

/// Axis-aligned bounds in window pixels (y up) of a local rectangle under a matrix.
Rect ScreenBounds(const Matrix4x4& m, const Rect& local);

}  // namespace engine::ui::detail
