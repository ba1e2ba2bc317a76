#pragma once
// Persistent overlay with the scene transition. Stub: loads and calls back at once, no fade.
#include <functional>

#include "engine/core/Scene.h"
#include "game/core/Singleton.h"

namespace game {

class UIAllGame : public Singleton<UIAllGame> {
 public:
  void LoadScene(int id, float delay, std::function<void()> callBack) {
    engine::SceneManager::LoadScene(id);
    if (callBack) callBack();
  }
  void DoFade(std::function<void()> callBack1, std::function<void()> callBack2) {
    if (callBack1) callBack1();
    if (callBack2) callBack2();
  }
};

}  // namespace game
