// The window backend's event mapping, fed synthetic SDL events (no window needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/backend/SdlBackend.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Writes the pause and focus hooks down as words in order of arrival, so one list shows both a
// wrong order and a repeated call.
struct HookRecorder : Component {
  std::vector<std::string> seen;
  void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
  void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
};

class SdlEventsTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Application and Input keep static state, so both are reset before and after each test.
    // Otherwise a pause or a held key would carry over into the next one.
    Application::ResetState();
    Input::Reset();
    Screen::SetSize(540, 960);
    hooks = GameObject::Create("hooks")->AddComponent<HookRecorder>();
  }
  void TearDown() override {
    Application::ResetState();
    Input::Reset();
    EngineTest::TearDown();
  }
  // Takes the event by value, so a test can alter and resend its own copy. The result is false
  // when the event asks the loop to end.
  bool Send(SDL_Event e) { return backend.HandleEvent(&e); }
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  SdlBackend backend;  // never opened
  HookRecorder* hooks = nullptr;
};

TEST_F(SdlEventsTest, MinimiseBackgroundAndFocusReachTheHooksOncePerChange) {
  // Losing focus and being minimised are separate changes: the first gives "blur", the second
  // "pause".
  EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_FOCUS_LOST)));
  EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_MINIMIZED)));
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  EXPECT_TRUE(Send(bg));  // already paused: no second hook
  EXPECT_TRUE(Application::isPaused());
  EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_RESTORED)));
  EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED)));
  EXPECT_EQ(hooks->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
  // A restore that follows no minimise (a maximised window coming back) changes nothing.
  EXPECT_TRUE(Send(Window(SDL_WINDOWEVENT_RESTORED)));
  EXPECT_EQ(hooks->seen.size(), 4u);
}

TEST_F(SdlEventsTest, CloseAndQuitAskTheLoopToEnd) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(Send(quit));
  EXPECT_FALSE(Send(Window(SDL_WINDOWEVENT_CLOSE)));
}

TEST_F(SdlEventsTest, FingersKeepTheirIdsInWindowPixelsAndTouchMadeMiceAreDropped) {
  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.fingerId = 7;
  // SDL gives finger positions as fractions of the window: 0.25 of 540 is 135 and 0.5 of 960 is
  // 480.
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.5f;
  Send(f);
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  m.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of the finger
  m.button.button = SDL_BUTTON_LEFT;
  Send(m);
  Input::NewFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.fingerId, 7);
  EXPECT_FLOAT_EQ(t.position.x, 135.f);
  EXPECT_FLOAT_EQ(t.position.y, 480.f);
  // The finger itself has to count as the left button, since SDL's mouse copy of it is dropped.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));

  // A real mouse, and keys (repeats ignored).
  f.type = SDL_FINGERUP;
  Send(f);
  Input::NewFrame();
  Input::NewFrame();
  ASSERT_EQ(Input::touchCount(), 0);
  // The event is still a left button press. Only its source changes, from touch to a real mouse,
  // so now it must get through.
  m.button.which = 0;
  m.button.x = 10;
  m.button.y = 20;
  Send(m);
  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.sym = SDLK_SPACE;
  Send(k);
  Input::NewFrame();
  EXPECT_EQ(Input::mousePosition(), Vector2(10.f, 20.f));
  EXPECT_TRUE(Input::GetKeyDown(Key::SPACE));
  // A repeat comes from a key that is still down: it must not count as a new press, yet the key
  // stays held.
  k.key.repeat = 1;
  Send(k);
  Input::NewFrame();
  EXPECT_FALSE(Input::GetKeyDown(Key::SPACE));
  EXPECT_TRUE(Input::GetKey(Key::SPACE));
}

}  // namespace
