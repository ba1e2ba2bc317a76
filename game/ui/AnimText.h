#pragma once
// Cycles a label through a list of texts, one every _time seconds ("." ".." "..." and the like).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Label.h"

namespace game {

class AnimText : public engine::Component {
 public:
  engine::Ref<engine::ui::Label> _tmp;
  std::vector<std::string> _contents;
  float _time = 0.1f;

  void Start() override;
  engine::Routine IEAnim();
};

}  // namespace game
