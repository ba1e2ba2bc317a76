/*
 * Drives a pager of three pages with simulated pointer input and frame steps, then checks where it
 * settles and which page changes it reports. SetUp builds the scene and routes page changes and
 * tile clicks into two vectors that the tests compare. Drag spreads a gesture over frames, so
 * distance and speed can be varied apart; the tests then step further to let the snap finish
 * before reading the page.
 */
#include "engine/ui/Button.h"
#include "engine/ui/PagedScrollView.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

class PagedScrollViewTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* viewRt = Box("Pager", canvas->transform(), {800, 600});
    viewRt->gameObject()->AddComponent<Image>();
    view = viewRt->gameObject()->AddComponent<PagedScrollView>();
    RectTransform* content = Box("Content", viewRt, {0, 0});
    for (int i = 0; i < 3; ++i) {
      Image* page = Panel("Page", content, {0, 0});
      auto* tile = Panel("Tile", page->transform(), {300, 300});
      auto* b = tile->gameObject()->AddComponent<Button>();
      // i is copied into the listener, so a click records the index of its own page after the loop
      // has ended.
      b->onClick.AddListener([this, i] { tileClicks.push_back(i); });
    }
    view->SetContent(content);
    // Attached before the first Step, so a report caused by the opening layout would land in
    // reports; the tests expect none.
    view->OnPageChanged.AddListener([this](int p) { reports.push_back(p); });
    Step();
  }

  // Drags the primary pointer from canvas point a to b over `frames` frames, then lets go.
  void Drag(Vector2 a, Vector2 b, int frames) {
    Vector2 pa = ScreenOf(a), pb = ScreenOf(b);
    Input::PointerDown(pa.x, pa.y);
    Step();
    for (int i = 1; i <= frames; ++i) {
      // Counting from 1 makes the last move land on pb, so the release adds no jump. The cast
      // avoids integer division: 300 units over 6 frames gives 50 a frame.
      Vector2 p = pa + (pb - pa) * (static_cast<float>(i) / frames);
      Input::PointerMove(p.x, p.y);
      Step();
    }
    Input::PointerUp(pb.x, pb.y);
    Step();
  }

  PagedScrollView* view = nullptr;
  std::vector<int> reports;
  std::vector<int> tileClicks;
};

TEST_F(PagedScrollViewTest, SwipeTurnsOnePageAndReportsOnce) {
  EXPECT_EQ(view->pageCount(), 3);
  Drag({200, 0}, {-100, 0}, 6);  // fast, less than half a page
  Step(30);
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_EQ(reports, std::vector<int>{1});
  EXPECT_FLOAT_EQ(view->position(), 1.f);
  EXPECT_TRUE(tileClicks.empty());  // the drag started on a tile: no click
  Step(30);
  EXPECT_EQ(reports, std::vector<int>{1});
}

TEST_F(PagedScrollViewTest, SlowShortDragSnapsBackWithoutReport) {
  // 150 of 800 units is under a fifth of a page, at 2.5 units a frame against 50 in the swipe
  // test, so neither distance nor speed turns the page.
  Drag({0, 0}, {-150, 0}, 60);
  Step(30);
  EXPECT_EQ(view->currentPage(), 0);
  EXPECT_FLOAT_EQ(view->position(), 0.f);
  EXPECT_TRUE(reports.empty());
}

TEST_F(PagedScrollViewTest, SlowLongDragSettlesOnTheNearestPage) {
  Drag({300, 0}, {-300, 0}, 90);  // 600 of 800: past half-way
  Step(30);
  EXPECT_EQ(view->currentPage(), 1);
  EXPECT_EQ(reports, std::vector<int>{1});
}

TEST_F(PagedScrollViewTest, SwipesStopAtTheEnds) {
  Drag({-200, 0}, {200, 0}, 6);  // towards a page before the first
  Step(30);
  EXPECT_EQ(view->currentPage(), 0);
  EXPECT_TRUE(reports.empty());
  // The jump itself reports page 2; the swipe past the end must add nothing to that.
  view->GoToPage(2);
  Drag({200, 0}, {-200, 0}, 6);
  Step(30);
  EXPECT_EQ(view->currentPage(), 2);
  EXPECT_EQ(reports, std::vector<int>{2});
}

TEST_F(PagedScrollViewTest, JumpsAndAnimatedScrolls) {
  view->GoToPage(2);
  EXPECT_EQ(view->currentPage(), 2);
  EXPECT_FLOAT_EQ(view->position(), 2.f);
  view->GoToPage(2);  // no change, no report
  view->GoToPage(99);
  EXPECT_EQ(reports, std::vector<int>{2});

  view->ScrollToPage(0, 0.5f);
  Step(10);
  EXPECT_TRUE(view->isSnapping());
  EXPECT_GT(view->position(), 0.f);
  EXPECT_LT(view->position(), 2.f);
  EXPECT_EQ(reports, std::vector<int>{2});  // reported on arrival only
  Step(30);
  EXPECT_FLOAT_EQ(view->position(), 0.f);
  // Page 1 is passed on the way without a report.
  EXPECT_EQ(reports, (std::vector<int>{2, 0}));

  // A tile of the page shown is tappable; a tap is not a drag.
  Tap(ScreenOf({0, 0}));
  EXPECT_EQ(tileClicks, std::vector<int>{0});
}

TEST_F(PagedScrollViewTest, StartingPageIsShownFirstWithoutReport) {
  // The test builds its own scene from here on, so it works with v instead of view.
  Engine::Reset();
  reports.clear();
  Canvas* canvas = Canvas::Create("Canvas");
  RectTransform* viewRt = Box("Pager", canvas->transform(), {800, 600});
  auto* v = viewRt->gameObject()->AddComponent<PagedScrollView>();
  RectTransform* content = Box("Content", viewRt, {0, 0});
  for (int i = 0; i < 4; ++i) Box("Page", content, {0, 0});
  v->SetContent(content);
  v->SetStartingPage(3);
  v->OnPageChanged.AddListener([this](int p) { reports.push_back(p); });
  Step(2);
  EXPECT_EQ(v->currentPage(), 3);
  EXPECT_FLOAT_EQ(v->position(), 3.f);
  EXPECT_TRUE(reports.empty());
  // Page 3 sits in the viewport.
  RectTransform* page3 = static_cast<RectTransform*>(content->GetChild(3));
  EXPECT_NEAR(page3->ScreenRect().x, viewRt->ScreenRect().x, 1e-3f);
}

}  // namespace
}  // namespace uitest
