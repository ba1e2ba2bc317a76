/*
 * Scrolls a row of pages sideways and comes to rest on one of them. offset_ says how far the
 * content is moved left, and SetScrollOffset applies it through Layout. A drag moves it directly;
 * its end picks a page for ScrollToPage, whose tween runs to Settle, where the page event is
 * raised. page_ is the page aimed at and reported_ the one last announced, so they differ while a
 * snap to another page is under way. LateUpdate puts the offset right when a tween was killed or
 * the view resized.
 */
#include "engine/ui/PagedScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/tween/TweenManager.h"

namespace engine::ui {

static RectTransform* AsRect(Transform* t) { return RectTransform::Of(t); }

void PagedScrollView::Awake() {
  if (!gameObject()->GetComponent<RectMask>()) gameObject()->AddComponent<RectMask>();
}

void PagedScrollView::SetContent(RectTransform* content) {
  content_ = Ref<RectTransform>(content);
  // Before Start the content is merely stored; Start does the first layout.
  if (started()) Layout();
}

int PagedScrollView::pageCount() const {
  RectTransform* c = content_.Get();
  if (!c) return 0;
  int n = 0;
  for (auto& ch : c->gameObject()->children())
    if (ch->activeSelf() && AsRect(ch->transform())) ++n;
  return n;
}

float PagedScrollView::pageStride() const {
  auto* rt = AsRect(transform());
  return (rt ? rt->rect().width : 0.f) + spacing_;
}

float PagedScrollView::position() const {
  float stride = pageStride();
  // Fractional page: offset 450 at stride 300 is 1.5. A view without width or spacing gives 0
  // instead of a division by zero.
  return stride > 0.f ? offset_ / stride : 0.f;
}

void PagedScrollView::Layout() {
  RectTransform* c = content_.Get();
  auto* rt = AsRect(transform());
  if (!c || !rt) return;
  Vector2 view = rt->rect().size();
  float stride = view.x + spacing_;
  int n = pageCount();
  if (layoutPages_) {
    c->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
    c->SetPivot({0.f, 0.5f});
    // n pages have n - 1 gaps: three pages of 300 with spacing 20 take 3 * 320 - 20 = 940. The max
    // covers having no pages.
    c->SetSizeDelta({std::max(0.f, n * stride - spacing_), view.y});
    int i = 0;
    for (auto& ch : c->gameObject()->children()) {
      auto* page = AsRect(ch->transform());
      if (!ch->activeSelf() || !page) continue;
      page->SetAnchors({0.f, 0.5f}, {0.f, 0.5f});
      page->SetPivot({0.f, 0.5f});
      page->SetSizeDelta(view);
      page->SetAnchoredPosition({static_cast<float>(i) * stride, 0.f});
      ++i;
    }
    // The viewport's left edge, in the view's own units relative to its pivot.
    c->SetAnchoredPosition({-offset_, 0.f});
    // Anchors (0, 0.5) of the view put x = 0 at its left edge already.
  } else {
    Vector2 p = c->anchoredPosition();
    c->SetAnchoredPosition({-offset_, p.y});
  }
}

void PagedScrollView::Start() {
  int n = pageCount();
  page_ = n > 0 ? std::clamp(startingPage_, 0, n - 1) : 0;
  offset_ = static_cast<float>(page_) * pageStride();
  // Counts the starting page as announced, so opening the view raises no event.
  reported_ = page_;
  Layout();
}

void PagedScrollView::SetStartingPage(int page) {
  startingPage_ = std::max(0, page);
  if (!started()) page_ = startingPage_;
}

void PagedScrollView::SetScrollOffset(float x) {
  // There is no clamping here; OnDrag relies on that to pull past the ends.
  offset_ = x;
  Layout();
}

void PagedScrollView::KillSnap() {
  snap_.Kill();
  // Has to be cleared along with the tween: LateUpdate takes a set flag with a dead tween for an
  // outside kill and would jump to snapTo_.
  snapping_ = false;
}

void PagedScrollView::Settle() {
  snapping_ = false;
  if (page_ != reported_) {
    // Stored before the call, so a listener that changes the page again compares against the new
    // value.
    reported_ = page_;
    OnPageChanged.Invoke(page_);
  }
}

void PagedScrollView::GoToPage(int page) {
  int n = pageCount();
  page_ = n > 0 ? std::clamp(page, 0, n - 1) : 0;
  KillSnap();
  // Ends a drag in progress; OnDrag and OnEndDrag then ignore the rest of it.
  dragging_ = false;
  SetScrollOffset(static_cast<float>(page_) * pageStride());
  Settle();
}

void PagedScrollView::ScrollToPage(int page, float duration) {
  int n = pageCount();
  // page_ changes at once, while OnPageChanged waits for the end of the movement.
  page_ = n > 0 ? std::clamp(page, 0, n - 1) : 0;
  float to = static_cast<float>(page_) * pageStride();
  // A negative duration asks for the default snap time; zero jumps straight there.
  if (duration < 0.f) duration = snapDuration_;
  if (duration <= 0.f || offset_ == to) {
    KillSnap();
    SetScrollOffset(to);
    Settle();
    return;
  }
  snap_.Kill();
  snapping_ = true;
  snapTo_ = to;
  snap_ = tween::To(
              this, [](PagedScrollView* v) { return v->scrollOffset(); },
              [](PagedScrollView* v, float x) { v->SetScrollOffset(x); }, to, duration)
              .SetEase(tween::Ease::OutQuad)
              .OnComplete([this] { Settle(); });
}

void PagedScrollView::LateUpdate() {
  if (snapping_ && !snap_.IsActive()) {
    // The tween was killed from outside (tween::Kill on the view): land where it was going.
    SetScrollOffset(snapTo_);
    Settle();
  } else if (!snapping_ && !dragging_) {
    // Going from a width of 300 to 400 on page 2, without spacing, moves the offset from 600 to
    // 800.
    float to = static_cast<float>(page_) * pageStride();
    if (offset_ != to) SetScrollOffset(to);  // the view was resized
  }
  // Frames without a drag event halve the speed, so a finger that stops before lifting does not
  // count as a swipe.
  if (dragging_ && lastDragFrame_ != Time::frameCount()) velocity_ *= 0.5f;  // held still
}

void PagedScrollView::OnDisable() {
  // Finishes the snap now, event included. A drag is just dropped; its offset is corrected by the
  // next LateUpdate.
  if (snapping_) {
    KillSnap();
    SetScrollOffset(snapTo_);
    Settle();
  }
  dragging_ = false;
}

// A press alone leaves a snap running (a tap on a page mid-snap); a drag takes the pages over.
void PagedScrollView::OnPointerDown(const PointerEventData&) {}

void PagedScrollView::OnBeginDrag(const PointerEventData& e) {
  dragging_ = true;
  KillSnap();
  dragStartOffset_ = offset_;
  velocity_ = 0.f;
  auto* rt = AsRect(transform());
  // Measured from the press, so the distance moved before the drag was recognised counts too.
  dragStartLocal_ = rt ? rt->ScreenToLocal(e.pressPosition).x : 0.f;
  lastDragFrame_ = Time::frameCount();
}

void PagedScrollView::OnDrag(const PointerEventData& e) {
  if (!dragging_) return;
  auto* rt = AsRect(transform());
  if (!rt) return;
  float x = rt->ScreenToLocal(e.position).x;
  float prevX = rt->ScreenToLocal(e.position - e.delta).x;
  if (std::isnan(x) || std::isnan(prevX)) return;
  float stride = pageStride();
  float maxOffset = std::max(0, pageCount() - 1) * stride;
  // Past either end the pages follow the finger at a third of its speed.
  float raw = dragStartOffset_ - (x - dragStartLocal_);
  // With three pages at stride 300 the last offset is 600: a raw 690 becomes 630, and -90 becomes
  // -30.
  if (raw < 0.f) raw /= 3.f;
  if (raw > maxOffset) raw = maxOffset + (raw - maxOffset) / 3.f;
  SetScrollOffset(raw);
  float dt = Time::unscaledDeltaTime();
  // Half old, half new speed evens out jitter. The sign is turned because the offset grows as the
  // finger moves left.
  if (dt > 0.f) velocity_ = velocity_ * 0.5f + (-(x - prevX) / dt) * 0.5f;
  lastDragFrame_ = Time::frameCount();
}

void PagedScrollView::OnEndDrag(const PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  int n = pageCount();
  float pos = position();
  int target = static_cast<int>(std::lround(pos));
  // A fast swipe moves at least one page from page_: at position 1.2 rounding gives 1, but a quick
  // leftward swipe from page 1 goes to 2. A longer drag that already rounds further is kept.
  if (velocity_ > swipeSpeed_)
    target = std::max(target, page_ + 1);
  else if (velocity_ < -swipeSpeed_)
    target = std::min(target, page_ - 1);
  target = n > 0 ? std::clamp(target, 0, n - 1) : 0;
  ScrollToPage(target);
}

}  // namespace engine::ui
