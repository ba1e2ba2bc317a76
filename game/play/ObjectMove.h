#pragma once
// ObjectMove: a part of a level model that slides into place before its screw.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class ObjectMove : public engine::Component {
 public:
  /// Authored: offset of the starting point from the rest position, in the parent's space.
  engine::Vector3 _posStart{0.f};
  /// Rest local position, captured by SetUp.
  engine::Vector3 _posMoveTo{0.f};

  /// Moves the part to its start and hides it.
  void SetUp();
  /// Shows the part and slides it home in timeMove seconds, then calls action.
  void DoAction(std::function<void()> action, float timeMove);
};

}  // namespace game
