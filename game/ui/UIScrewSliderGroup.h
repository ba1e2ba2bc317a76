#pragma once
// The HUD's row of stage marks, one per stage of the level, filled as the screws are judged.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/ui/UIScrewSliderItem.h"

namespace game {

class UIScrewSliderGroup : public engine::Component {
 public:
  /// Authored, in stage order; as many as the longest level has stages.
  std::vector<engine::Ref<UIScrewSliderItem>> uIScrewSliderItems;
  /// Centre-to-centre distance of the marks; above 0, the marks in use are lined up centred.
  float _spacing = 0.f;

  /// Marks below `count` on and empty, the rest off.
  void SetUpUI(int count);
  /// Fills mark `value`; an index outside the stages set up logs "BUG" and changes nothing.
  void Fill(int value, engine::Color color);
  int Count() const { return _count; }

 private:
  int _count = 0;
};

}  // namespace game
