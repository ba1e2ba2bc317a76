/*
 * Feeds raw pointer, touch and key events into Input and checks what a game would read on each
 * frame. Events wait until NewFrame, which turns them into down, held and up states, so the tests
 * go by event, NewFrame, query. Input and EventSystem keep static state shared by the whole
 * process, so the fixture resets both and the provider test removes its own callback at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override {
    Input::Reset();
    EventSystem::SetProvider(nullptr);
  }
  // Button 0 as "D" (down this frame), "H" (held), "U" (up this frame), one string per frame.
  static std::string B0() {
    std::string s;
    if (Input::GetMouseButtonDown(0)) s += 'D';
    if (Input::GetMouseButton(0)) s += 'H';
    if (Input::GetMouseButtonUp(0)) s += 'U';
    return s.empty() ? "-" : s;
  }
  // Moves input on by one frame with each call. To look at the same frame again, call B0 instead.
  static std::string Frame() {
    Input::NewFrame();
    return B0();
  }
};

TEST_F(InputTest, PrimaryButtonEdgesLastOneFrame) {
  EXPECT_EQ(Frame(), "-");
  Input::PointerDown(10, 20);
  EXPECT_EQ(B0(), "-");  // nothing is seen before the frame starts
  EXPECT_EQ(Frame(), "DH");
  EXPECT_EQ(Frame(), "H");
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
  Input::PointerUp(12, 22);
  EXPECT_EQ(Frame(), "U");
  EXPECT_EQ(Frame(), "-");
  EXPECT_EQ(Input::mousePosition(), Vector2(12, 22));
}

TEST_F(InputTest, ATapBetweenTwoFramesIsNeverLost) {
  Input::PointerDown(5, 5);
  Input::PointerUp();
  // Both events were waiting when the frame started. The release is put off to the next frame, so
  // the press gets one frame in which it reads as held.
  EXPECT_EQ(Frame(), "DH");
  EXPECT_EQ(Frame(), "U");
  EXPECT_EQ(Frame(), "-");
  // Let go and pressed again between frames: up and down in the same frame, still held.
  Input::PointerDown(5, 5);
  EXPECT_EQ(Frame(), "DH");
  Input::PointerUp();
  Input::PointerDown(6, 6);
  // The button was held, let go and pressed again, so both edges show together with the held
  // state; the second press then goes on as a plain hold.
  EXPECT_EQ(Frame(), "DHU");
  EXPECT_EQ(Frame(), "H");
}

TEST_F(InputTest, SpaceBarIsThePrimaryButtonAndSourcesOverlapAsOne) {
  Input::KeyDown(Key::SPACE);
  EXPECT_EQ(Frame(), "DH");
  EXPECT_TRUE(Input::GetKeyDown(Key::SPACE));
  EXPECT_EQ(Input::touchCount(), 0);  // the space bar makes no touch
  Input::PointerDown(1, 1);
  EXPECT_EQ(Frame(), "H");  // already held: no second down
  Input::KeyUp(Key::SPACE);
  EXPECT_EQ(Frame(), "H");  // the mouse still holds it
  Input::PointerUp();
  // The up edge comes when the last source lets go. The space bar was released a frame earlier and
  // gave none, as the mouse was still down.
  EXPECT_EQ(Frame(), "U");
  Input::TouchBegan(3, 50, 60);
  EXPECT_EQ(Frame(), "DH");
  EXPECT_EQ(Input::mousePosition(), Vector2(50, 60));  // a finger moves the pointer
  Input::TouchEnded(3, 55, 66);
  EXPECT_EQ(Frame(), "U");
}

TEST_F(InputTest, OtherMouseButtonsStandAlone) {
  // The third argument is the button; the calls without it act on button 0.
  Input::PointerDown(1, 1, 1);
  Input::NewFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(7));  // out of range is simply false
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
  Input::TouchBegan(4, 100, 100);
  Input::TouchBegan(9, 300, 300);
  std::vector<std::string> got;
  auto phases = [&] {
    Input::NewFrame();
    std::string s;
    for (int i = 0; i < Input::touchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      // The phase value indexes the letters, so their order must match TouchPhase: began, moved,
      // resting, ended, canceled. Reordering that enum breaks this lookup.
      s += std::to_string(t.fingerId) + ":" + "BMSEC"[static_cast<int>(t.phase)] + " ";
    }
    return s;
  };
  EXPECT_EQ(phases(), "4:B 9:B ");
  // No event came for either finger, so both now rest instead of beginning again.
  EXPECT_EQ(phases(), "4:S 9:S ");
  Input::TouchMoved(4, 110, 90);
  EXPECT_EQ(phases(), "4:M 9:S ");
  // The move from (100,100) to (110,90) gives (10,-10).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, -10));
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(110, 90));
  Input::TouchEnded(4, 110, 90);
  Input::TouchCanceled(9, 300, 300);
  EXPECT_EQ(phases(), "4:E 9:C ");
  // A lifted or canceled touch is listed for one frame with its final phase and is then dropped.
  EXPECT_EQ(phases(), "");
  // Begun and lifted between frames: Began, then Ended next frame.
  Input::TouchBegan(2, 1, 1);
  Input::TouchEnded(2, 1, 1);
  EXPECT_EQ(phases(), "2:B ");
  EXPECT_EQ(phases(), "2:E ");
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch
}

TEST_F(InputTest, TheMouseIsATouchWhileHeld) {
  Input::PointerMove(40, 40);
  Input::NewFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::FindTouch(Input::kMouseFingerId)->position, Vector2(40, 40));  // hover is still findable
  Input::PointerDown(40, 40);
  Input::NewFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, Input::kMouseFingerId);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Input::PointerMove(45, 30);
  Input::NewFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // From (40,40) to (45,30) is (5,-10).
  EXPECT_EQ(Input::mouseDelta(), Vector2(5, -10));
  Input::PointerUp();
  Input::NewFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Input::NewFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  // Looking up an unknown finger id gives an empty optional, unlike GetTouch, which returns a
  // default touch for a bad index.
  EXPECT_FALSE(Input::FindTouch(8).has_value());
}

TEST_F(InputTest, KeysFireOncePerPressAndRepeatsAreIgnored) {
  Input::KeyDown(Key::P);
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::P));
  EXPECT_TRUE(Input::anyKeyDown());
  Input::KeyDown(Key::P);  // auto-repeat from the system
  Input::NewFrame();
  EXPECT_FALSE(Input::GetKeyDown(Key::P));
  EXPECT_TRUE(Input::GetKey(Key::P));
  EXPECT_FALSE(Input::GetMouseButton(0));  // only the space bar drives the pointer
  Input::KeyUp(Key::P);
  Input::NewFrame();
  EXPECT_TRUE(Input::GetKeyUp(Key::P));
  EXPECT_FALSE(Input::GetKey(Key::P));
  // Count is the end marker of the enum, not a key, and has to read as not pressed.
  EXPECT_FALSE(Input::GetKey(Key::Count));
  Input::NewFrame();  // quiet frames after the release show nothing
  EXPECT_FALSE(Input::GetKeyUp(Key::P));
  EXPECT_FALSE(Input::anyKeyDown());
  // Tapped between two frames: down in one, up in the next, then nothing, also after quiet frames.
  for (int quiet = 0; quiet < 2; ++quiet) {
    // The first pass adds no quiet frames, the second adds three.
    for (int i = 0; i < quiet * 3; ++i) Input::NewFrame();
    Input::KeyDown(Key::Q);
    Input::KeyUp(Key::Q);
    Input::NewFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Q) && Input::GetKey(Key::Q) && !Input::GetKeyUp(Key::Q));
    Input::NewFrame();
    EXPECT_TRUE(!Input::GetKeyDown(Key::Q) && !Input::GetKey(Key::Q) && Input::GetKeyUp(Key::Q));
    Input::NewFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Q) || Input::GetKey(Key::Q) || Input::GetKeyUp(Key::Q));
  }
}

TEST_F(InputTest, ReleaseAllLetsEverythingGo) {
  Input::PointerDown(1, 1);
  Input::TouchBegan(1, 2, 2);
  Input::KeyDown(Key::W);
  Input::KeyDown(Key::SPACE);
  Input::NewFrame();
  // Takes effect like other events, at the next NewFrame, so the releases are seen as normal up
  // edges for one frame.
  Input::ReleaseAll();
  Input::NewFrame();
  EXPECT_EQ(B0(), "U");
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
  // The 1 is an index into the touch list, which holds the held mouse as well as the finger. A
  // touch dropped this way is Canceled, not Ended, so a game can tell it from a real lift.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  Input::NewFrame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(B0(), "-");
}

TEST(InputKeys, NamesReadBothWays) {
  struct Case {
    const char* name;
    std::optional<Key> key;
  };
  // Names are read without regard to case, a key may have more than one name, and a digit means
  // the Alpha key. Empty, unknown and end marker names give no key.
  const Case cases[] = {{"W", Key::W},         {"p", Key::P},          {"M", Key::M},
                        {"SPACE", Key::SPACE}, {"escape", Key::ESCAPE}, {"Esc", Key::ESCAPE},
                        {"7", Key::Alpha7},    {"F12", Key::F12},      {"", std::nullopt},
                        {"WW", std::nullopt},  {"Count", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(Input::KeyFromName(c.name), c.key) << c.name;
  // Walks the whole enum, so a key whose name does not read back to itself fails here.
  for (int k = 0; k < static_cast<int>(Key::Count); ++k)
    EXPECT_EQ(Input::KeyFromName(Input::KeyName(static_cast<Key>(k))), static_cast<Key>(k));
}

TEST(EventSystemTest, AsksTheRegisteredProviderPerFinger) {
  // Clears the shared provider first; with none set, no pointer is over an object.
  EventSystem::SetProvider(nullptr);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
  std::vector<int> asked;
  // The callback holds a reference to the local list, so it must be removed before this test
  // returns.
  EventSystem::SetProvider([&](int id) {
    asked.push_back(id);
    return id == 3;
  });
  EXPECT_TRUE(EventSystem::hasProvider());
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));
  // A call without an argument asks for the mouse's finger id, and each query reaches the provider
  // once.
  EXPECT_EQ(asked, (std::vector<int>{Input::kMouseFingerId, 3}));
  EventSystem::SetProvider(nullptr);
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(3));
}

}  // namespace
