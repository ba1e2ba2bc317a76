#pragma once
// RectMask: clips the drawing and the hit tests of everything below it to its own rectangle
// (axis-aligned on screen), as a scroll view's viewport does.
#include "engine/core/Component.h"

namespace engine::ui {

class RectMask : public Component {
 public:
  RectMask() : Component(Kind::RectMask) {}
};

}  // namespace engine::ui
