#pragma once
// Loading scene: fills the bar over 1 s while the game scene loads behind, then lets it in.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

namespace game {

class PreLoadingControl : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> _loadingBar;

  void Start() override;

 private:
  std::shared_ptr<engine::AsyncOperation> _loading;
};

}  // namespace game
