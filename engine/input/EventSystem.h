#pragma once
// EventSystem: answers "is this finger over the interface?" through a provider that the UI toolkit
// registers; false for every finger until one is registered.
#include <functional>

namespace engine {

class EventSystem {
 public:
  /// Gets a finger id (Input::kMouseFingerId for the mouse pointer); looks its position up through
  /// Input::FindTouch.
  using Provider = std::function<bool(int fingerId)>;

  static bool IsPointerOverGameObject(int fingerId = -1);
  /// Replaces the provider; null removes it. Survives Engine::Reset (the toolkit registers once).
  static void SetProvider(Provider provider);
  static bool hasProvider();
};

}  // namespace engine
