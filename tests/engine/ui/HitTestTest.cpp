#include "engine/input/EventSystem.h"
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

}  // namespace
}  // namespace uitest
