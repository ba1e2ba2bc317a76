#include "game/scenes/FramePhase.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/core/Enums.h"
#include "game/core/GamePlayMananager.h"
#include "game/ui/UIAllGame.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {

const char* Screen(TypeStateGame state) {
  switch (state) {
    case TypeStateGame::Lobby: return "lobby";
    case TypeStateGame::Playing: return "play";
    case TypeStateGame::GameWin: return "win";
    case TypeStateGame::GameOver: return "lose";
    case TypeStateGame::Pause: return "pause";
    default: return "none";
  }
}

// The screens each state always shows; anything else that is on is a pop-up over them.
bool IsBasePanel(TypePanelUI type) {
  switch (type) {
    case TypePanelUI::PanelStart:
    case TypePanelUI::PanelInGame:
    case TypePanelUI::PanelGameWin:
    case TypePanelUI::PanelGameOver:
    case TypePanelUI::PanelAllGame: return true;
    default: return false;
  }
}

}  // namespace

std::string FramePhase() {
  auto* scene = engine::SceneManager::GetActiveScene();
  std::string out = scene ? scene->name() : std::string("none");
  if (auto* overlay = UIAllGame::Current(); overlay && overlay->_bg && overlay->_bg->gameObject()->activeInHierarchy() &&
                                            overlay->_bg->color().a > 0.f)
    return out + ": transition";
  auto* flow = GamePlayMananager::Current();
  if (!flow) return out;
  out += std::string(": ") + Screen(flow->StateGame());
  if (auto* ui = UIManager::Current()) {
    // The last pop-up in identifier order names the frame (the topmost ones come last).
    for (int i = EnumCount<TypePanelUI>() - 1; i >= 0; --i) {
      auto type = static_cast<TypePanelUI>(i);
      if (!IsBasePanel(type) && ui->IsPanelOn(type)) return out + " + " + ToString(type);
    }
  }
  return out;
}

}  // namespace game
