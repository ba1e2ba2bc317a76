#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/ChangeStamp.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

class HitTestTest : public UIFixture {};

std::vector<std::string> Names(const std::vector<GameObject*>& gos) {
  std::vector<std::string> out;
  for (auto* g : gos) out.push_back(g->name());
  return out;
}

TEST_F(HitTestTest, TopMostFirstThroughOverlappingPanelsAndLayers) {
  Canvas* low = Canvas::Create("Low", 0);
  Canvas* high = Canvas::Create("High", 5);
  Panel("Back", low->transform(), {600, 600});
  Panel("Front", low->transform(), {200, 200});  // later sibling: drawn over Back
  Panel("Popup", high->transform(), {100, 100}, {250, 0});
  Step();
  EXPECT_EQ(Names(UIEventSystem::RaycastAll(ScreenOf({0, 0}))), (std::vector<std::string>{"Front", "Back"}));
  EXPECT_EQ(Names(UIEventSystem::RaycastAll(ScreenOf({250, 0}))), (std::vector<std::string>{"Popup", "Back"}));
  EXPECT_EQ(UIEventSystem::RaycastTop(ScreenOf({400, 400})), nullptr);

  // Sort order decides between layers, whatever the hierarchy says.
  low->SetSortingOrder(10);
  EXPECT_EQ(Names(UIEventSystem::RaycastAll(ScreenOf({250, 0}))), (std::vector<std::string>{"Back", "Popup"}));
}

TEST_F(HitTestTest, InactiveParentsHiddenCanvasesAndNonTargetsAreSkipped) {
  Canvas* canvas = Canvas::Create("Canvas");
  Panel("Back", canvas->transform(), {600, 600});
  Image* group = Panel("Group", canvas->transform(), {300, 300});
  Panel("Child", group->transform(), {100, 100});
  Image* glass = Panel("Glass", canvas->transform(), {600, 600});
  glass->SetRaycastTarget(false);  // drawn on top but lets touches through
  Step();
  EXPECT_EQ(Names(UIEventSystem::RaycastAll(ScreenOf({0, 0}))), (std::vector<std::string>{"Child", "Group", "Back"}));

  group->gameObject()->SetActive(false);
  EXPECT_EQ(Names(UIEventSystem::RaycastAll(ScreenOf({0, 0}))), (std::vector<std::string>{"Back"}));

  canvas->SetEnabled(false);
  EXPECT_TRUE(UIEventSystem::RaycastAll(ScreenOf({0, 0})).empty());
}

TEST_F(HitTestTest, NestedCanvasWithItsOwnOrderRisesAboveAHigherDimming) {
  // A tutorial dims the screen from a layer above the cards; the highlighted card's own canvas
  // sorts above the dimming, the other card stays below it.
  Canvas* main = Canvas::Create("Main", 0);
  Image* cardA = Panel("CardA", main->transform(), {200, 200}, {-200, 0});
  Panel("CardB", main->transform(), {200, 200}, {200, 0});
  Canvas* tutorial = Canvas::Create("Tutorial", 10);
  Image* dim = Panel("Dim", tutorial->transform(), {1080, 1920});
  Canvas* lift = cardA->gameObject()->AddComponent<Canvas>();
  lift->SetOverrideSorting(true);
  lift->SetSortingOrder(20);
  Step();
  EXPECT_EQ(UIEventSystem::RaycastTop(ScreenOf({-200, 0})), cardA->gameObject());
  EXPECT_EQ(UIEventSystem::RaycastTop(ScreenOf({200, 0})), dim->gameObject());
  lift->SetOverrideSorting(false);  // back into its parent's layer, under the dimming
  EXPECT_EQ(UIEventSystem::RaycastTop(ScreenOf({-200, 0})), dim->gameObject());
}

TEST_F(HitTestTest, MasksClipHitsAndZeroScaleHidesAnElement) {
  Canvas* canvas = Canvas::Create("Canvas");
  RectTransform* viewport = Box("Viewport", canvas->transform(), {200, 200});
  viewport->gameObject()->AddComponent<RectMask>();
  Panel("Wide", viewport, {800, 100});
  Image* shrunk = Panel("Shrunk", canvas->transform(), {100, 100}, {0, 300});
  shrunk->transform()->SetLocalScale({0, 0, 0});
  Step();
  EXPECT_EQ(Names(UIEventSystem::RaycastAll(ScreenOf({50, 0}))), (std::vector<std::string>{"Wide"}));
  EXPECT_TRUE(UIEventSystem::RaycastAll(ScreenOf({300, 0})).empty());
  EXPECT_TRUE(UIEventSystem::RaycastAll(ScreenOf({0, 300})).empty());
}

TEST_F(HitTestTest, PointerOverInterfaceAnswersThroughTheInputSeam) {
  Canvas* canvas = Canvas::Create("Canvas");
  Panel("Button", canvas->transform(), {200, 200}, {0, -500});
  Step();
  ASSERT_TRUE(EventSystem::hasProvider());

  Vector2 on = ScreenOf({0, -500}), off = ScreenOf({0, 500});
  Input::TouchBegan(3, on.x, on.y);
  Input::TouchBegan(4, off.x, off.y);
  Step();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(4));
  // The release frame still counts as over the interface, as the screw expects.
  Input::TouchEnded(3, on.x, on.y);
  Step();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(3));

  Input::PointerDown(on.x, on.y);  // the mouse: its own pointer id
  Step();
  EXPECT_TRUE(EventSystem::IsPointerOverGameObject(Input::kMouseFingerId));
  Input::PointerMove(off.x, off.y);
  Step();
  EXPECT_FALSE(EventSystem::IsPointerOverGameObject(Input::kMouseFingerId));
}

// The pass reuses its layout while nothing changes; each change between quiet frames must show in
// the next press.
TEST_F(HitTestTest, PressesSeeEveryChangeMadeBetweenQuietFrames) {
  Canvas* canvas = Canvas::Create("Canvas");
  Image* back = Panel("Back", canvas->transform(), {800, 800});
  Image* front = Panel("Front", canvas->transform(), {200, 200});
  Canvas* popup = Canvas::Create("Popup", 5);
  Image* cover = Panel("Cover", popup->transform(), {200, 200}, {300, 0});
  Vector2 centre = ScreenOf({0, 0});
  auto topAtCentre = [&] {
    Step(3);  // quiet frames: no pointer at all
    Input::TouchBegan(0, centre.x, centre.y);
    Step();
    bool over = EventSystem::IsPointerOverGameObject(0);
    Input::TouchEnded(0, centre.x, centre.y);
    Step();
    return over ? UIEventSystem::RaycastTop(centre)->name() : std::string("none");
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    bool over;
  };
  const Case cases[] = {
      {"moved away", [&] { front->rectTransform()->SetAnchoredPosition({0, 300}); }, true},
      {"back hidden", [&] { back->gameObject()->SetActive(false); }, false},
      {"back shown", [&] { back->gameObject()->SetActive(true); }, true},
      {"back's graphic off", [&] { back->SetEnabled(false); }, false},
      {"back's graphic on", [&] { back->SetEnabled(true); }, true},
      {"cover slid over", [&] { cover->rectTransform()->SetAnchoredPosition({0, 0}); }, true},
      {"cover's canvas off", [&] { popup->SetEnabled(false); }, true},
      {"back destroyed", [&] { Object::Destroy(back->gameObject()); }, false},
      {"front back under", [&] { front->rectTransform()->SetAnchoredPosition({0, 0}); }, true},
      // Resized about its own centre: nothing moves, yet a touch no longer lands on it.
      {"front shrunk to nothing", [&] { front->rectTransform()->SetSizeDelta({0, 0}); }, false},
      {"front grown again", [&] { front->rectTransform()->SetSizeDelta({200, 200}); }, true},
  };
  for (const Case& c : cases) {
    c.change();
    EXPECT_EQ(topAtCentre() != "none", c.over) << c.what;
  }
  // A press goes to what is on top after the change, not before it.
  popup->SetEnabled(true);
  int clicks = 0;
  auto* b = cover->gameObject()->AddComponent<Button>();
  b->onClick.AddListener([&] { ++clicks; });
  Step(3);
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  cover->rectTransform()->SetAnchoredPosition({300, 0});
  Step(3);
  Tap(centre);
  EXPECT_EQ(clicks, 1);
}

// Asked again and again at many points, with each kind of change between asks, the top hit must
// be what a look at every hit gives.
TEST_F(HitTestTest, RepeatedLooksAtManyPointsAgreeWithEveryHitAfterEachChange) {
  Canvas* canvas = Canvas::Create("Canvas");
  Image* back = Panel("Back", canvas->transform(), {1000, 1000});
  std::vector<Image*> tiles;
  std::vector<Vector2> points;
  for (int i = 0; i < 12; ++i) {
    Vector2 at{-330.f + 60.f * static_cast<float>(i), 0.f};
    tiles.push_back(Panel(("Tile" + std::to_string(i)).c_str(), canvas->transform(), {50, 50}, at));
    points.push_back(ScreenOf(at));
  }
  points.push_back(ScreenOf({0, 700}));  // on nothing
  auto check = [&](const char* what, Vector2 p) {
    auto all = UIEventSystem::RaycastAll(p);
    EXPECT_EQ(UIEventSystem::RaycastTop(p), all.empty() ? nullptr : all.front()) << what << " at " << p.x;
  };
  // Every point once, then the first seven twice more.
  auto agree = [&](const char* what) {
    for (Vector2 p : points) check(what, p);
    for (int round = 0; round < 2; ++round)
      for (size_t i = 0; i < 7; ++i) check(what, points[i]);
  };
  Step();
  agree("as built");
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a tile lets touches through", [&] { tiles[1]->SetRaycastTarget(false); }},
      {"a tile hidden", [&] { tiles[2]->gameObject()->SetActive(false); }},
      {"a tile moved onto another", [&] { tiles[4]->rectTransform()->SetAnchoredPosition({-330, 0}); }},
      {"a tile destroyed", [&] {
         Object::Destroy(tiles[6]->gameObject());
         Engine::ProcessDestroyQueue();
       }},
      {"the back gone", [&] { back->gameObject()->SetActive(false); }},
      {"the screen resized", [&] { Screen::SetSize(1080, 1080); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    agree(what);
    Step();
    agree(what);
  }
}

TEST_F(HitTestTest, TheWorldChurnsWithoutStalingTheLayoutButInterfaceBelowItCounts) {
  GameObject* world = GameObject::Create("World");
  Canvas* canvas = Canvas::Create("Canvas");
  canvas->transform()->SetParent(world->transform(), false);
  Image* panel = Panel("Panel", canvas->transform(), {200, 200});
  auto topAt = [&](Vector2 canvasPoint) {
    GameObject* g = UIEventSystem::RaycastTop(ScreenOf(canvasPoint));
    return g ? g->name() : std::string("none");
  };
  Step();
  EXPECT_EQ(topAt({0, 0}), "Panel");

  // Effects shown, hidden, moved, made and freed in the 3D world, and an element set where it
  // already is, leave the interface's layout as it was.
  const uint64_t quiet = ChangeStamp::value();
  GameObject* effect = GameObject::Create("Effect");
  effect->AddComponent<Button>();
  effect->SetActive(false);
  effect->SetActive(true);
  effect->transform()->SetLocalPosition({1.f, 2.f, 3.f});
  Object::Destroy(effect);
  Engine::ProcessDestroyQueue();
  panel->transform()->SetLocalPosition(panel->transform()->localPosition());
  EXPECT_EQ(ChangeStamp::value(), quiet);

  // Through the plain object above the canvas: hiding it hides the canvas.
  world->SetActive(false);
  EXPECT_EQ(topAt({0, 0}), "none");
  world->SetActive(true);
  EXPECT_EQ(topAt({0, 0}), "Panel");

  // Moved while hidden: found where it went once shown.
  panel->gameObject()->SetActive(false);
  panel->rectTransform()->SetAnchoredPosition({300, 0});
  panel->gameObject()->SetActive(true);
  EXPECT_EQ(topAt({0, 0}), "none");
  EXPECT_EQ(topAt({300, 0}), "Panel");

  // A canvas on the plain object makes this one nested under something that is no element.
  auto* above = world->AddComponent<Canvas>();
  EXPECT_EQ(topAt({300, 0}), "none");
  Object::Destroy(above);
  Engine::ProcessDestroyQueue();
  EXPECT_EQ(topAt({300, 0}), "Panel");
}

}  // namespace
}  // namespace uitest
