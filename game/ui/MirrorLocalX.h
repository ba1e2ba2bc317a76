#pragma once
// Keeps an element at the mirror image of another across its parent's centre (local x negated,
// own y and z kept), after every frame's updates: a mark that must stay clear of a label whose
// icon moves as the text grows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class MirrorLocalX : public engine::Component {
 public:
  engine::Ref<engine::Transform> _source;

  void LateUpdate() override;
};

}  // namespace game
