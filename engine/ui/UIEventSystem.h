#pragma once
// UIEventSystem: hit testing of the interface (top-most first across layers) and delivery of
// pointer down / up / click / drag to the element under each pointer. It reads engine::Input in a
// BeforeUpdate system, so game Update code sees this frame's answers, and it answers
// "is this pointer over the interface?" for the input seam.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Graphic;

/// Pointer id of the mouse; touches use their finger id (0, 1, ...).
inline constexpr int kMousePointerId = -1;

struct PointerEventData {
  int pointerId = kMousePointerId;
  Vector2 position{0.f};       // window pixels, y down
  Vector2 pressPosition{0.f};  // where the pointer went down
  Vector2 delta{0.f};          // movement since the last frame, window pixels, y down
  bool dragging = false;
  bool eligibleForClick = false;
};

// A component receives an event by deriving from the matching interface. An event goes to the
// first object, from the one hit up through its parents, that has a component for it.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
/// Down and up over the same element, without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

class UIEventSystem {
 public:
  /// True while that pointer (a finger id, or kMousePointerId) is down or hovering over a raycast
  /// target of a shown canvas, as found at the start of this frame.
  static bool IsPointerOverGameObject(int pointerId = kMousePointerId);

  /// Objects of the raycast targets under the window point (y down), top-most first: higher
  /// layers first, then later in hierarchy order. Inactive objects, hidden canvases, targets
  /// switched off and points clipped away by a RectMask are skipped.
  static std::vector<GameObject*> RaycastAll(Vector2 screenPoint);
  static GameObject* RaycastTop(Vector2 screenPoint);

  /// Distance in window pixels a pressed pointer must move before it becomes a drag.
  static float dragThreshold();
  static void SetDragThreshold(float pixels);

  /// Registers the interface's per-frame systems (input, drawing) and the input seam's provider.
  /// Idempotent; canvases call it when they are enabled, and again after Engine::Reset.
  static void Install();

  /// One pass over the pointers (the BeforeUpdate system calls it).
  static void ProcessInput();

  /// A pointer event of an outside source (tests of the event flow without the input layer).
  /// `down` is the pointer's state this frame.
  static void FeedPointer(int pointerId, Vector2 position, bool down);
  /// Forgets every pointer (presses in flight are dropped without events).
  static void ResetPointers();
};

}  // namespace engine::ui
