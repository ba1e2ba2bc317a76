#pragma once
// Loading-scene placeholder: goes straight on to the game scene.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace game {

class LoadGameScene : public engine::Component {
 public:
  void Start() override { engine::SceneManager::LoadScene(1); }
};

}  // namespace game
