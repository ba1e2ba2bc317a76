#pragma once
// The interface tests' window: 540 x 960, no pointer down, the bundled fonts.
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIAutomation.h"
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
  /// Frames as the app runs them: input published, then the tick.
  static void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      engine::Input::NewFrame();
      engine::Engine::Tick(enginetest::kFrame);
    }
  }

  /// Taps the n-th tappable button bound to `binding` through the pointer path, as scripts do.
  static bool Tap(const std::string& binding, int index = 0) {
    std::string error;
    auto at = engine::ui::FindTapPoint(binding, index, &error);
    if (!at) {
      ADD_FAILURE() << error;
      return false;
    }
    engine::Input::PointerDown(at->x, at->y);
    Step();
    engine::Input::PointerUp();
    Step();
    return true;
  }

  static bool On(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
  static std::string Text(const engine::ui::Label* l) { return l ? l->text() : "<none>"; }

  void TearDown() override {
    engine::Input::Reset();
    engine::Screen::SetSize(540, 960);
    GameFixture::TearDown();
  }
};

}  // namespace gametest
