#pragma once
// The interface tests' window: 540 x 960, no pointer down, the bundled fonts.
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/game/core/GameFixture.h"

namespace gametest {

class UiGameFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    engine::Screen::SetSize(540, 960);
    engine::Input::Reset();
    engine::ui::UIEventSystem::ResetPointers();
    engine::ui::Font::SetContentDir(PT_SOURCE_DIR "/content");
  }
  void TearDown() override {
    engine::Input::Reset();
    engine::Screen::SetSize(540, 960);
    GameFixture::TearDown();
  }
};

}  // namespace gametest
