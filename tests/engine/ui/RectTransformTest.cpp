/*
 * Checks how anchors, pivot, size delta and anchored position become local and screen rectangles,
 * and that these stay right when something above the element changes. Two tests run tables of
 * placements under a 1000 x 500 parent; the others resize windows or parents, move elements
 * between parents, write the local position directly, or scale and turn a box. Changes to elements
 * are read back at once, with no frame in between, while the window tests run a Step before they
 * read.
 */
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

class RectTransformTest : public UIFixture {};

// Child rectangles in the parent's local units (parent 1000 x 500, pivot at its centre, so its
// own rectangle is (-500, -250, 1000, 500)).
struct LayoutCase {
  const char* name;
  // On each axis the size is the anchor span times the parent's size, plus sizeDelta; the pivot
  // lies at anchored from the anchor point. For "middle half, left pivot" the width is 0.5 * 1000
  // + 0 = 500, and the left edge is -250 + 5 = -245.
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
  Rect expected;
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangle) {
  const LayoutCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {-490, -230, 100, 50}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {390, 180, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-40, -20}, {0, 0}, {-480, -240, 960, 480}},
      {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, 100}, {0, -10}, {-500, 140, 1000, 100}},
      {"middle half, left pivot", {.25f, .5f}, {.75f, .5f}, {0, .5f}, {0, 60}, {5, 0}, {-245, -30, 500, 60}},
      {"pivot off centre", {.5f, .5f}, {.5f, .5f}, {1, 0}, {200, 100}, {0, 0}, {-200, 0, 200, 100}},
  };
  Canvas* canvas = Canvas::Create("Canvas");
  // The parent is off the canvas centre, so mixing up parent and canvas coordinates would show in
  // the screen checks.
  RectTransform* parent = Box("Parent", canvas->transform(), {1000, 500}, {30, -40});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = RectTransform::Create(c.name, parent);
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    Rect r = rt->rect();
    Vector3 lp = rt->localPosition();
    // localPosition is where the pivot lies in the parent, and rect() is measured from the pivot,
    // so their sum is the edge in parent units. For the top-right case that is 490 - 100 = 390.
    EXPECT_FLOAT_EQ(lp.x + r.xMin(), c.expected.x);
    EXPECT_FLOAT_EQ(lp.y + r.yMin(), c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
    EXPECT_EQ(rt->anchoredPosition(), c.anchored);
    // On screen: parent centre at canvas (30, -40), scale 0.5, y down.
    Rect s = rt->ScreenRect();
    Vector2 ll = ScreenOf(Vector2{30, -40} + c.expected.min());
    EXPECT_NEAR(s.x, ll.x, 1e-3f);
    EXPECT_NEAR(s.y + s.height, ll.y, 1e-3f);
    EXPECT_NEAR(s.width, c.expected.width * 0.5f, 1e-3f);
  }
}

// Place is the four setters in one: from every starting state it must leave the element exactly
// where they do (bits, not closeness), and the element must then follow later changes the same way.
TEST_F(RectTransformTest, PlaceEndsWhereTheFourSettersEnd) {
  // The expected rectangles stay empty: the two elements are compared with each other, not with
  // the table.
  const LayoutCase cases[] = {
      {"centred, the default anchors and pivot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {0, 0}, {}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {}},
      {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {-40, -20}, {3, -7}, {}},
      {"top strip", {0, 1}, {1, 1}, {.5f, 1}, {0, 100}, {0, -10}, {}},
      {"odd fractions", {.1f, .3f}, {.7f, .9f}, {.33f, .66f}, {12.3f, 45.6f}, {-7.7f, 1.1f}, {}},
  };
  // States that Place must cope with: untouched, moved by hand including a z of 2, already given
  // another size, and having a child stretched over it whose own layout has to follow.
  enum Start { kFresh, kMovedByHand, kLaidOut, kWithChild };
  Canvas* canvas = Canvas::Create("Canvas");
  RectTransform* parent = Box("Parent", canvas->transform(), {1000, 500}, {30, -40});
  for (const auto& c : cases)
    for (Start start : {kFresh, kMovedByHand, kLaidOut, kWithChild}) {
      SCOPED_TRACE(std::string(c.name) + " from start " + std::to_string(start));
      RectTransform* made[2];
      for (int way = 0; way < 2; ++way) {
        RectTransform* rt = RectTransform::Create(c.name, parent);
        if (start == kMovedByHand) rt->SetLocalPosition({7.f, 3.f, 2.f});
        if (start == kLaidOut) rt->SetSizeDelta({64.f, 32.f});
        if (start == kWithChild) Box("Child", rt, {10.f, 10.f})->SetAnchors({0, 0}, {1, 1});
        if (way == 0) {
          rt->SetAnchors(c.anchorMin, c.anchorMax);
          rt->SetPivot(c.pivot);
          rt->SetSizeDelta(c.sizeDelta);
          rt->SetAnchoredPosition(c.anchored);
        } else {
          rt->Place(c.anchorMin, c.anchorMax, c.pivot, c.sizeDelta, c.anchored);
        }
        made[way] = rt;
      }
      auto same = [&](const char* when) {
        SCOPED_TRACE(when);
        const RectTransform *a = made[0], *b = made[1];
        EXPECT_EQ(a->localPosition(), b->localPosition());
        EXPECT_EQ(a->anchoredPosition3D(), b->anchoredPosition3D());
        EXPECT_EQ(a->rect().min(), b->rect().min());
        EXPECT_EQ(a->rect().size(), b->rect().size());
        EXPECT_EQ(a->sizeDelta(), b->sizeDelta());
        EXPECT_EQ(a->ScreenRect().min(), b->ScreenRect().min());
        const auto &ka = a->gameObject()->children(), &kb = b->gameObject()->children();
        // Stops the lambda before the loop could index past the end of kb; the test itself goes
        // on.
        ASSERT_EQ(ka.size(), kb.size());
        for (size_t i = 0; i < ka.size(); ++i)
          EXPECT_EQ(ka[i]->transform()->localPosition(), kb[i]->transform()->localPosition());
      };
      same("placed");
      // Equal values now are not enough: the resize shows whether both elements also lay
      // themselves out again alike.
      parent->SetSizeDelta({800.f, 600.f});
      same("after the parent's resize");
      for (RectTransform* rt : made) rt->SetPivot({.2f, .8f});
      same("after a new pivot");
      parent->SetSizeDelta({1000.f, 500.f});
      // No frames run in this test, so the destroy queue is processed by hand; otherwise finished
      // pairs would pile up under the shared parent.
      for (RectTransform* rt : made) Object::Destroy(rt->gameObject());
      Engine::ProcessDestroyQueue();
    }
}

TEST_F(RectTransformTest, CanvasFitsTheReferenceIntoAnyWindow) {
  struct WindowCase {
    int w, h;
    float scale;
  };
  // The scale is the smaller of w / 1080 and h / 1920. For 1080 x 1080 that is min(1, 0.5625) =
  // 0.5625, for 540 x 1200 it is min(0.5, 0.625) = 0.5.
  for (WindowCase wc : {WindowCase{540, 960, 0.5f}, WindowCase{1080, 1080, 0.5625f}, WindowCase{540, 1200, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << wc.w << "x" << wc.h);
    Engine::Reset();
    Screen::SetSize(wc.w, wc.h);
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* full = Box("Reference", canvas->transform(), {1080, 1920});
    RectTransform* corner = Box("TopLeft", canvas->transform(), {100, 100});
    corner->SetAnchors({0, 1}, {0, 1});
    corner->SetPivot({0, 1});
    corner->SetAnchoredPosition({0, 0});
    Step();
    EXPECT_FLOAT_EQ(Canvas::ScaleFactor(), wc.scale);
    Rect f = full->ScreenRect();
    EXPECT_GE(f.x, -1e-3f);
    EXPECT_GE(f.y, -1e-3f);
    EXPECT_LE(f.xMax(), wc.w + 1e-3f);
    EXPECT_LE(f.yMax(), wc.h + 1e-3f);
    // The reference fills at least one axis: in the square window it is 607.5 x 1080. The corner
    // box below shows that the canvas still covers the whole window.
    EXPECT_TRUE(std::abs(f.width - wc.w) < 1e-2f || std::abs(f.height - wc.h) < 1e-2f);
    Rect c = corner->ScreenRect();
    EXPECT_NEAR(c.x, 0.f, 1e-3f);
    EXPECT_NEAR(c.y, 0.f, 1e-3f);
    EXPECT_NEAR(c.width, 100.f * wc.scale, 1e-3f);
  }
}

TEST_F(RectTransformTest, WindowResizeKeepsElementsOnTheirAnchors) {
  Canvas* canvas = Canvas::Create("Canvas");
  RectTransform* bar = Box("Bar", canvas->transform(), {0, 120});
  bar->SetAnchors({0, 0}, {1, 0});
  bar->SetPivot({0.5f, 0});
  bar->SetAnchoredPosition({0, 10});
  Step();
  Screen::SetSize(1080, 1080);  // wider than the reference: the canvas gets wider
  Step();
  Rect s = bar->ScreenRect();
  EXPECT_NEAR(s.x, 0.f, 1e-3f);
  EXPECT_NEAR(s.width, 1080.f, 1e-2f);
  // The bar's lower edge is 10 canvas units above the bottom, which is 5.625 pixels at the new
  // scale, so it lies at 1074.375.
  EXPECT_NEAR(s.yMax(), 1080.f - 10.f * 0.5625f, 1e-2f);
  EXPECT_EQ(bar->anchoredPosition(), Vector2(0, 10));
}

TEST_F(RectTransformTest, LocalPositionSetDirectlyBecomesTheAnchoredPosition) {
  Canvas* canvas = Canvas::Create("Canvas");
  RectTransform* parent = Box("Parent", canvas->transform(), {400, 200});
  RectTransform* icon = Box("Icon", parent, {50, 50});
  icon->SetAnchors({0, 1}, {0, 1});  // anchor point (-200, 100) in the parent
  icon->SetAnchoredPosition({25, -25});
  EXPECT_EQ(Vector2(icon->localPosition()), Vector2(-175, 75));

  // As game code moving an icon by its local x.
  Vector3 lp = icon->localPosition();
  icon->SetLocalPosition({70.f, lp.y, lp.z});
  // The anchor point is taken off again: 70 - (-200) = 270, and y stays 75 - 100 = -25.
  EXPECT_EQ(icon->anchoredPosition(), Vector2(270, -25));

  // The parent grows: the icon keeps its offset from the parent's top-left corner.
  parent->SetSizeDelta({600, 300});
  EXPECT_EQ(icon->anchoredPosition(), Vector2(270, -25));
  // The anchor point is now (-300, 150), so the same offset gives 270 - 300 = -30 and 150 - 25 =
  // 125.
  EXPECT_EQ(Vector2(icon->localPosition()), Vector2(-30, 125));
}

// Elements keep the rectangle they last worked out: every change above them, made after it was
// read, must still reach them.
TEST_F(RectTransformTest, StretchedElementsFollowEveryChangeAboveThemAfterBeingRead) {
  Canvas* canvas = Canvas::Create("Canvas");
  RectTransform* outer = Box("Outer", canvas->transform(), {800, 400});
  RectTransform* middle = RectTransform::Create("Middle", outer);
  middle->Stretch();
  RectTransform* inner = RectTransform::Create("Inner", middle);
  inner->Stretch();
  inner->SetOffsetMin({10, 10});  // a childless element changing itself
  // Each read also makes the element work out its rectangle, so the next change is tested against
  // a kept value. Here the margin takes 10 from 800 and from 400.
  EXPECT_EQ(inner->rect().size(), Vector2(790, 390));

  outer->SetSizeDelta({600, 300});  // two levels up
  EXPECT_EQ(inner->rect().size(), Vector2(590, 290));
  middle->SetOffsetMax({-100, 0});  // one level up, by a margin
  EXPECT_EQ(inner->rect().size(), Vector2(490, 290));
  // Middle is now 500 wide and inner covers 10 to 500 of it, so its centre is 255 - 250 = 5 from
  // middle's centre; y works out the same from 10 to 300.
  EXPECT_EQ(Vector2(inner->localPosition()), Vector2(5, 5));

  // Moved under another element, with the local values kept: it stretches over the new parent.
  RectTransform* other = Box("Other", canvas->transform(), {200, 100});
  inner->SetParent(other, false);
  EXPECT_EQ(inner->rect().size(), Vector2(190, 90));
  // A child made after its parent's rectangle was read, then the parent changes.
  RectTransform* late = RectTransform::Create("Late", other);
  late->Stretch();
  EXPECT_EQ(late->rect().size(), Vector2(200, 100));
  other->SetSizeDelta({300, 100});
  EXPECT_EQ(late->rect().size(), Vector2(300, 100));
  EXPECT_EQ(inner->rect().size(), Vector2(290, 90));
}

TEST_F(RectTransformTest, ZIsKeptAndDoesNotMoveTheElement) {
  Canvas* canvas = Canvas::Create("Canvas");
  RectTransform* rt = Box("Box", canvas->transform(), {100, 100}, {10, 20});
  Rect before = rt->ScreenRect();
  rt->SetAnchoredPosition3D({10, 20, -35});
  EXPECT_FLOAT_EQ(rt->localPosition().z, -35.f);
  EXPECT_EQ(rt->anchoredPosition3D(), Vector3(10, 20, -35));
  // The setter for x and y must leave z alone. One canvas unit in x is half a pixel, the only
  // shift expected below.
  rt->SetAnchoredPosition({11, 20});
  EXPECT_FLOAT_EQ(rt->localPosition().z, -35.f);
  Rect after = rt->ScreenRect();
  EXPECT_NEAR(after.x - before.x, 0.5f, 1e-4f);
  EXPECT_NEAR(after.y, before.y, 1e-4f);
}

TEST_F(RectTransformTest, ScaleAndRotationShapeTheScreenRectangle) {
  Canvas* canvas = Canvas::Create("Canvas");
  RectTransform* rt = Box("Box", canvas->transform(), {200, 100});
  rt->SetLocalScale({0.5f, 0.5f, 1.f});
  // 200 units, halved by the local scale and again by the canvas scale.
  EXPECT_NEAR(rt->ScreenRect().width, 50.f, 1e-3f);
  rt->SetLocalScale({1.f, 1.f, 1.f});
  rt->SetLocalEulerAngles({0, 0, 90});
  Rect s = rt->ScreenRect();
  EXPECT_NEAR(s.width, 50.f, 1e-3f);
  EXPECT_NEAR(s.height, 100.f, 1e-3f);
  Vector2 c = ScreenOf({0, 0});
  // Turned, the box reaches 25 pixels sideways and 50 up and down from its centre. 45 pixels is
  // therefore inside on one axis and outside on the other; without the turn both answers would
  // swap.
  EXPECT_TRUE(rt->ContainsScreenPoint(c + Vector2{0, 45}));   // along the rotated long side
  EXPECT_FALSE(rt->ContainsScreenPoint(c + Vector2{45, 0}));  // past the rotated short side
}

}  // namespace
}  // namespace uitest
