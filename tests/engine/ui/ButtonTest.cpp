/*
 * Checks how a button turns pointer and touch input into clicks, how its tint follows its state,
 * and how buttons are found by filter or binding label. Input is queued first and then given a
 * Step, so a press and its release are seen in separate frames. Clicks are counted through
 * pointers to ints owned by each test, which must outlive the listeners. Destroyed objects stay in
 * place until the frame ends, so the tests step once more before expecting them gone.
 */
#include "engine/ui/Button.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

class ButtonTest : public UIFixture {
 protected:
  // Adds one to the caller's counter per click; buttons may share a counter when a test doesn't
  // care which one was clicked.
  Button* MakeButton(const char* name, Transform* parent, Vector2 pos, int* clicks) {
    Image* img = Panel(name, parent, {200, 100}, pos);
    auto* b = img->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
};

TEST_F(ButtonTest, ClickIsDownAndUpOverTheSameButton) {
  Canvas* canvas = Canvas::Create("Canvas");
  int a = 0, b = 0;
  MakeButton("A", canvas->transform(), {0, 0}, &a);
  MakeButton("B", canvas->transform(), {0, 300}, &b);
  Step();

  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(a, 1);

  // Down on A, up on B: neither clicks.
  Vector2 pa = ScreenOf({0, 0}), pb = ScreenOf({0, 300});
  Input::PointerDown(pa.x, pa.y);
  Step();
  Input::PointerMove(pb.x, pb.y);
  Step();
  Input::PointerUp(pb.x, pb.y);
  Step();
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);

  // Two fingers on two buttons at once.
  Input::TouchBegan(0, pa.x, pa.y);
  // Each finger keeps its own pressed button, so two releases in one frame click both: a goes from
  // 1 to 2 and b from 0 to 1.
  Input::TouchBegan(1, pb.x, pb.y);
  Step();
  Input::TouchEnded(0, pa.x, pa.y);
  Input::TouchEnded(1, pb.x, pb.y);
  Step();
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

TEST_F(ButtonTest, NotInteractableIgnoresTapsAndShowsItsLook) {
  Canvas* canvas = Canvas::Create("Canvas");
  // Lies beneath the Buy button, so a locked button that let touches through would show up as a
  // hit on the backdrop.
  Panel("Backdrop", canvas->transform(), {1080, 1920});
  int clicks = 0;
  Button* b = MakeButton("Buy", canvas->transform(), {0, 0}, &clicks);
  b->SetInteractable(false);
  Step();
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(b->targetGraphic()->tint(), b->disabledColor());
  EXPECT_FALSE(b->IsTappable());
  // It still covers what lies under it.
  EXPECT_EQ(UIEventSystem::RaycastTop(ScreenOf({0, 0})), b->gameObject());

  b->SetInteractable(true);
  // Unlocking brings the normal tint back at once, with no Step between.
  EXPECT_EQ(b->targetGraphic()->tint(), b->normalColor());
  Vector2 p = ScreenOf({0, 0});
  Input::PointerDown(p.x, p.y);
  Step();
  // Down and up are sent in separate frames here so that the pressed tint can be read between
  // them.
  EXPECT_EQ(b->targetGraphic()->tint(), b->pressedColor());
  Input::PointerUp(p.x, p.y);
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b->targetGraphic()->tint(), b->normalColor());
  EXPECT_EQ(b->targetGraphic()->color(), Color::white());  // the game's own colour is untouched
}

// A handler with a lifetime apart from the button's, so it can be destroyed while the button
// stays.
struct Owner : Component {
  int handled = 0;
  void ClickMe() { ++handled; }
};

TEST_F(ButtonTest, BindingsNameTheHandlerAndDieWithTheirOwner) {
  Canvas* canvas = Canvas::Create("Canvas");
  Image* img = Panel("Tile", canvas->transform(), {200, 200});
  auto* b = img->gameObject()->AddComponent<Button>();
  GameObject* ownerGo = GameObject::Create("Owner");
  auto* owner = ownerGo->AddComponent<Owner>();
  // The owner is passed beside the callback because the lambda holds only a raw pointer; the
  // binding needs to know whose end makes that pointer stale.
  b->Bind("UIItemProduct.ClickMe", owner, [owner] { owner->ClickMe(); });
  EXPECT_TRUE(b->HasBinding("UIItemProduct.ClickMe"));
  EXPECT_FALSE(b->HasBinding("UIItemProduct.ClickWatchAds"));
  Step();
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(owner->handled, 1);

  Object::Destroy(ownerGo);
  Step();
  Tap(ScreenOf({0, 0}));  // the captured owner is gone: the listener must not run
  // The listener has been removed from the list, not merely skipped for this tap.
  EXPECT_EQ(b->onClick.listenerCount(), 0u);
}

TEST_F(ButtonTest, InHierarchyOrderFollowsTheTreeNotCreationOrder) {
  Canvas* canvas = Canvas::Create("Canvas");
  int n = 0;
  Button* a = MakeButton("A", canvas->transform(), {0, 0}, &n);
  Button* b = MakeButton("B", canvas->transform(), {0, 200}, &n);
  Button* c = MakeButton("C", canvas->transform(), {0, -200}, &n);
  Button* d = MakeButton("D", a->transform(), {0, 0}, &n);  // made last, but under A
  Button* e = MakeButton("E", canvas->transform(), {0, 400}, &n);
  // With C moved to the front and E hung under D, the tree reads C, A, D, E, B. B is inactive, so
  // it stays out of the lists until it is shown again.
  c->transform()->SetSiblingIndex(0);
  b->gameObject()->SetActive(false);
  e->transform()->SetParent(d->transform());
  // Found by their binding label the same way (an index kept as labels are added and buttons freed).
  for (Button* x : {e, d, c, a}) x->AddBinding("Panel.ClickGo");
  a->AddBinding("Panel.ClickGo");  // once is enough
  // B is hidden while it gets its labels; they are kept and count as soon as it is active.
  b->AddBinding("Panel.ClickGo");
  b->AddBinding("Panel.ClickOther");
  Object::Destroy(d->gameObject());  // takes E with it
  auto all = [](const Button&) { return true; };
  EXPECT_EQ(Button::InHierarchyOrder(all), (std::vector<Button*>{c, a, d, e}));  // until the end of the frame
  EXPECT_EQ(Button::BoundInHierarchyOrder("Panel.ClickGo"), (std::vector<Button*>{c, a, d, e}));
  Step();
  EXPECT_EQ(Button::InHierarchyOrder(all), (std::vector<Button*>{c, a}));
  EXPECT_EQ(Button::BoundInHierarchyOrder("Panel.ClickGo"), (std::vector<Button*>{c, a}));
  EXPECT_TRUE(Button::BoundInHierarchyOrder("Panel.ClickOther").empty());  // hidden
  EXPECT_TRUE(Button::BoundInHierarchyOrder("Panel.ClickNone").empty());
  b->gameObject()->SetActive(true);
  EXPECT_EQ(Button::InHierarchyOrder([&](const Button& x) { return &x != a; }), (std::vector<Button*>{c, b}));
  EXPECT_EQ(Button::BoundInHierarchyOrder("Panel.ClickGo"), (std::vector<Button*>{c, a, b}));
  EXPECT_EQ(Button::BoundInHierarchyOrder("Panel.ClickOther"), (std::vector<Button*>{b}));  // the one shown
  // Into a list kept from look to look: what it held before never shows through.
  std::vector<Button*> kept{c, c, nullptr, c};
  // The list starts with four stale entries, one of them null. This form must replace them, not
  // append, to end with b alone.
  Button::BoundInHierarchyOrder("Panel.ClickOther", kept);
  EXPECT_EQ(kept, (std::vector<Button*>{b}));
  Button::BoundInHierarchyOrder("Panel.ClickGo", kept);
  EXPECT_EQ(kept, (std::vector<Button*>{c, a, b}));
  // A label nobody carries has to empty the list too, or the three buttons of the lookup before
  // would remain.
  Button::BoundInHierarchyOrder("Panel.ClickNone", kept);
  EXPECT_TRUE(kept.empty());
  EXPECT_EQ(Button::InHierarchyOrder([&](const Button& x) { return &x == c; }), (std::vector<Button*>{c}));
  Object::Destroy(b->gameObject());
  Step();
  EXPECT_TRUE(Button::BoundInHierarchyOrder("Panel.ClickOther").empty());
}

TEST_F(ButtonTest, ListenerMayDestroyTheButtonItClicked) {
  Canvas* canvas = Canvas::Create("Canvas");
  int clicks = 0;
  Button* b = MakeButton("Close", canvas->transform(), {0, 0}, &clicks);
  GameObject* go = b->gameObject();
  // Destruction waits for the end of the frame, so the next listener can still use go within the
  // same click. The counting listener was added first, by MakeButton.
  b->onClick.AddListener([go] { Object::Destroy(go); });
  b->onClick.AddListener([go] { go->SetActive(false); });
  Step();
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(clicks, 1);
  Step();
  EXPECT_EQ(UIEventSystem::RaycastTop(ScreenOf({0, 0})), nullptr);
}

}  // namespace
}  // namespace uitest
