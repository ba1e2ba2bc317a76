/*
 * Polls four keys each frame and acts only in the frame a key goes down, so holding M adds the
 * money once. The checks are independent of each other.
 */
#include "game/ui/UITest.h"

#include "engine/input/Input.h"
#include "game/core/GamePlayMananager.h"
#include "game/ui/UIManager.h"

namespace game {

void UITest::Update() {
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::W)) UIManager::I()->Show(TypePanelUI::PanelGameWin, nullptr, 0.f);
  if (Input::GetKeyDown(Key::P)) UIManager::I()->Show(TypePanelUI::PanelProduct, nullptr, 0.f);
  if (Input::GetKeyDown(Key::SPACE)) UIManager::I()->Hide(TypePanelUI::PanelGameWin, nullptr);
  if (Input::GetKeyDown(Key::M)) GamePlayMananager::I()->AddMONEY(1000000000);
}

}  // namespace game
