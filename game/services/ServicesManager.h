#pragma once
// Analytics facade. Stub: fire-and-forget level reports with empty bodies.
#include <string>

#include "game/core/Singleton.h"

namespace game {

class ServicesManager : public Singleton<ServicesManager> {
 public:
  void LevelStart() {}
  void LevelComplete() {}
  void GameOver() {}
  void ButtonClick(const std::string& SCREENNAME, const std::string& BUTTON_NAME) {}
  void ButtonClickUpgrade(const std::string& SCREENNAME, const std::string& BUTTON_NAME,
                          const std::string& EVENT_NAME) {}
  void TutorialBegin() {}
  void TutorialEnd() {}
};

}  // namespace game
