/*
 * Checks that a frame updated from change to change equals one collected from nothing. The first
 * test keeps one Frame through a run of changes, tells UpdateFrame whether the structural stamp
 * stood still since the last update, and compares the result with a fresh CollectFrame through
 * ExpectSameFrame. The frame's walk number shows which way an update went: it stays after a
 * partial update and differs after a whole walk. The second test moves thousands of elements to
 * bring about the whole walk.
 */
#include <bit>
#include <cstdint>
#include <functional>

#include "engine/core/ChangeStamp.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UIFrame.h"
#include "tests/engine/ui/UIFixture.h"

namespace uitest {
namespace {

using engine::ui::detail::Frame;
namespace frame = engine::ui::detail;

class UIFrameTest : public UIFixture {};

// Compares bit patterns, not values, so it is stricter than ==: 0.0 and -0.0 count as different
// here, while a NaN matches a NaN of the same bits.
bool SameBits(const engine::Matrix4x4& a, const engine::Matrix4x4& b) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (std::bit_cast<uint32_t>(a[c][r]) != std::bit_cast<uint32_t>(b[c][r])) return false;
  return true;
}

// Same layers in the same order, the same items, with the same bits where a touch can land (the
// kept frame serves hit tests only, and leaves what takes no touch where it was noted).
void ExpectSameFrame(const Frame& a, const Frame& b, const char* what) {
  // A failed ASSERT returns from this helper only, which keeps the loops below from indexing past
  // the shorter list. The calling test goes on with its next case.
  ASSERT_EQ(a.layers.size(), b.layers.size()) << what;
  for (size_t l = 0; l < a.layers.size(); ++l) {
    const auto& x = a.layers[l];
    const auto& y = b.layers[l];
    EXPECT_EQ(x.order, y.order) << what;
    ASSERT_EQ(x.items.size(), y.items.size()) << what << ", layer " << l;
    for (size_t i = 0; i < x.items.size(); ++i) {
      const auto& p = x.items[i];
      const auto& q = y.items[i];
      EXPECT_EQ(p.graphic, q.graphic) << what << ", item " << i;
      if (!p.graphic->raycastTarget()) continue;
      EXPECT_TRUE(SameBits(p.matrix, q.matrix)) << what << ", " << p.graphic->gameObject()->name();
      EXPECT_EQ(p.rect, q.rect) << what << ", " << p.graphic->gameObject()->name();
      EXPECT_EQ(p.clipped, q.clipped) << what << ", " << p.graphic->gameObject()->name();
      // A clip is compared only when both items have one; a difference in the flag itself is
      // already reported by the check above.
      if (p.clipped && q.clipped) {
        EXPECT_EQ(p.clip, q.clip) << what << ", " << p.graphic->gameObject()->name();
      }
    }
  }
}

// The frame kept from collect to collect, updated after each change as the input pass does, is
// what a whole collect makes of the same interface, and the whole collect then places nothing
// anew. Moves and resizes re-walk only their subtrees (the frame keeps its walk number).
TEST_F(UIFrameTest, UpdatedInPartItIsTheFrameAWholeWalkMakes) {
  Canvas* canvas = Canvas::Create("Canvas");
  Image* back = Panel("Back", canvas->transform(), {800, 800});
  Image* group = Panel("Group", back->transform(), {400, 400}, {50, 0});
  Image* leaf = Panel("Leaf", group->transform(), {100, 100}, {20, 20});
  RectTransform* strip = Box("Strip", group->transform(), {0, 0});
  strip->Stretch();
  Image* fill = Panel("Fill", strip, {0, 0});
  fill->rectTransform()->Stretch();
  RectTransform* viewport = Box("Viewport", canvas->transform(), {300, 200}, {0, -400});
  viewport->gameObject()->AddComponent<RectMask>();
  Image* page = Panel("Page", viewport, {900, 150}, {200, 0});
  Image* card = Panel("Card", page->transform(), {100, 100}, {-300, 0});
  // A canvas on an element inside another canvas, with its own sorting order of 7, lifts the card
  // and its badge into a separate layer, while their positions still depend on the page they hang
  // from.
  Canvas* lift = card->gameObject()->AddComponent<Canvas>();
  lift->SetOverrideSorting(true);
  lift->SetSortingOrder(7);
  Image* badge = Panel("Badge", card->transform(), {40, 40}, {30, 30});
  Canvas* popup = Canvas::Create("Popup", 3);
  Image* cover = Panel("Cover", popup->transform(), {200, 200}, {300, 0});
  Image* hidden = Panel("Hidden", popup->transform(), {50, 50});
  hidden->gameObject()->SetActive(false);
  // Words sliding over the play field: nothing in them takes a touch, until one part does.
  Image* words = Panel("Words", popup->transform(), {300, 100}, {0, 200});
  Image* icon = Panel("Icon", words->transform(), {80, 80}, {-100, 0});
  words->SetRaycastTarget(false);
  icon->SetRaycastTarget(false);

  // The elements whose local positions are compared before and after the whole collect. The hidden
  // one is included; the panel a later case adds is not.
  const std::vector<Transform*> elements = {back->transform(),  group->transform(), leaf->transform(),
                                             strip,              fill->transform(),  viewport,
                                             page->transform(),  card->transform(),  badge->transform(),
                                             cover->transform(), hidden->transform(), words->transform(),
                                             icon->transform()};
  Frame kept;
  uint64_t structural = ChangeStamp::structural();
  auto update = [&] {
    // True says that nothing structural has changed since the last update, so moves alone may be
    // handled in part. False is what showing an element, adding one or switching its raycast flag
    // should lead to.
    frame::UpdateFrame(kept, structural == ChangeStamp::structural());
    // Read again after the update, so that the next comparison covers only what happens from here
    // on.
    structural = ChangeStamp::structural();
  };
  update();

  struct Case {
    const char* what;
    std::function<void()> change;
    // Whether the update is expected to keep the walk number, that is, to re-walk only parts.
    bool inPart;
  };
  // The cases run in this order on one interface and build on each other: the hidden panel is
  // moved before it is shown, and the icon slides with the words once more after it has begun to
  // take touches. Reordering them changes what they test.
  const Case cases[] = {
      {"leaf moved", [&] { leaf->rectTransform()->SetAnchoredPosition({-40, 10}); }, true},
      {"group turned and scaled",
       [&] {
         group->transform()->SetLocalRotation(quat::Euler({0.f, 0.f, 12.f}));
         group->transform()->SetLocalScale({1.1f, 0.9f, 1.f});
       },
       true},
      {"group resized: the stretched strip and fill follow", [&] { group->rectTransform()->SetSizeDelta({500, 300}); },
       true},
      {"strip's anchors and pivot", [&] {
         strip->SetAnchors({0.f, 0.f}, {0.5f, 1.f});
         strip->SetPivot({0.f, 0.5f});
       },
       true},
      {"viewport moved: the clip of everything in it", [&] { viewport->SetAnchoredPosition({40, -380}); }, true},
      {"page scrolled under the mask, its lifted card along", [&] { page->rectTransform()->SetAnchoredPosition({-100, 0}); },
       true},
      {"badge in the lifted layer", [&] { badge->rectTransform()->SetAnchoredPosition({-30, 0}); }, true},
      {"a parent and its child in one frame",
       [&] {
         leaf->rectTransform()->SetAnchoredPosition({5, 5});
         back->rectTransform()->SetAnchoredPosition({0, 60});
       },
       true},
      {"game code sets a local position by hand", [&] { cover->transform()->SetLocalPosition({120.f, 30.f, 0.f}); }, true},
      {"the root canvas moved by hand, laid out again", [&] { canvas->transform()->SetLocalPosition({0.f, 0.f, 0.f}); },
       true},
      {"moved while hidden", [&] { hidden->rectTransform()->SetAnchoredPosition({100, 100}); }, true},
      {"shown", [&] { hidden->gameObject()->SetActive(true); }, false},
      {"a new element", [&] { Panel("New", group->transform(), {60, 60}, {-50, -50}); }, false},
      {"moved after the new one", [&] { group->rectTransform()->SetAnchoredPosition({0, 0}); }, true},
      {"words slide: nothing below them takes a touch", [&] { words->rectTransform()->SetAnchoredPosition({40, 260}); },
       true},
      {"their icon moved by hand", [&] { icon->transform()->SetLocalPosition({-90.f, 10.f, 0.f}); }, true},
      {"the icon takes touches now: walked whole", [&] { icon->SetRaycastTarget(true); }, false},
      {"words slide again, the icon with them", [&] { words->rectTransform()->SetAnchoredPosition({-20, 300}); }, true},
      {"the flag set to what it is", [&] { icon->SetRaycastTarget(true); }, true},
  };
  for (const Case& c : cases) {
    const uint64_t walk = kept.walk;
    c.change();
    update();
    // Fails both ways: when a simple move causes a whole walk, and when a structural change is
    // handled in part.
    EXPECT_EQ(kept.walk == walk, c.inPart) << c.what;
    std::vector<Vector3> placed;
    // Positions are noted after the partial update and before the whole collect. If the collect
    // then moves an element, the update had left it in the wrong place.
    for (Transform* t : elements) placed.push_back(t->localPosition());
    Frame whole;
    frame::CollectFrame(whole);
    ExpectSameFrame(kept, whole, c.what);
    size_t i = 0;
    for (Transform* t : elements)
      EXPECT_EQ(t->localPosition(), placed[i++]) << c.what << ": " << t->gameObject()->name() << " placed anew";
  }
}

// More moved elements than the list keeps: the frame is walked whole, and is still right.
TEST_F(UIFrameTest, TooManyMovesForTheListWalkItWhole) {
  Canvas* canvas = Canvas::Create("Canvas");
  std::vector<Image*> dots;
  for (int i = 0; i < 4200; ++i) dots.push_back(Panel("Dot", canvas->transform(), {4, 4}, {0.f, 0.f}));
  Frame kept;
  // False asks for a whole walk, which gives the kept frame its starting content and walk number.
  frame::UpdateFrame(kept, false);
  const uint64_t structural = ChangeStamp::structural();
  const uint64_t walk = kept.walk;
  for (size_t i = 0; i < dots.size(); ++i) {
    // Spreads the dots over a grid of 100 columns, 5 units apart: dot 4199 has column 99 and row
    // 41 and goes to (495, 205). Dot 0 is given the position it already has, so 4,199 dots really
    // change place.
    const size_t column = i % 100;
    const size_t row = i / 100;
    dots[i]->rectTransform()->SetAnchoredPosition({static_cast<float>(column) * 5.f, static_cast<float>(row) * 5.f});
  }
  ASSERT_EQ(ChangeStamp::structural(), structural);  // moves only
  frame::UpdateFrame(kept, true);
  // Although the caller reported no structural change, a new walk number shows that the update
  // gave up on the list of moves.
  EXPECT_NE(kept.walk, walk);
  Frame whole;
  frame::CollectFrame(whole);
  ExpectSameFrame(kept, whole, "4,200 moved");
}

}  // namespace
}  // namespace uitest
