#pragma once
// Fixture of the interface tests: a fresh engine, a 540 x 960 window (canvas scale 0.5), the bundled
// fonts, and input fed as the backends feed it.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "tests/support/EngineTest.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

class UIFixture : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::SetSize(540, 960);
    Input::Reset();
    UIEventSystem::ResetPointers();
    Font::SetContentDir(PT_SOURCE_DIR "/content");
  }
  void TearDown() override {
    Input::Reset();
    EngineTest::TearDown();
  }

  /// One frame as the app runs it: input published, then the tick.
  static void Step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      Input::NewFrame();
      Engine::Tick(enginetest::kFrame);
    }
  }
  /// Press and release at a window point, a frame each, as the script's tap does.
  static void Tap(Vector2 p) {
    Input::PointerDown(p.x, p.y);
    Step();
    Input::PointerUp(p.x, p.y);
    Step();
  }

  /// A child element of the given size, centred at `pos` relative to the parent's centre.
  static RectTransform* Box(const char* name, Transform* parent, Vector2 size, Vector2 pos = {0.f, 0.f}) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
  }
  static Image* Panel(const char* name, Transform* parent, Vector2 size, Vector2 pos = {0.f, 0.f}) {
    return Box(name, parent, size, pos)->gameObject()->AddComponent<Image>();
  }
  /// Window point (y down) of a canvas point given from the canvas centre, y up.
  static Vector2 ScreenOf(Vector2 canvasFromCentre) {
    float s = Canvas::ScaleFactor();
    return {Screen::width() * 0.5f + canvasFromCentre.x * s, Screen::height() * 0.5f - canvasFromCentre.y * s};
  }
};

}  // namespace uitest
