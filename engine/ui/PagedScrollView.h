#pragma once
// PagedScrollView: horizontal pages side by side in a content rectangle. Dragging scrolls them;
// releasing snaps to the nearest page, or to the next one after a swipe. OnPageChanged is raised
// once each time the view settles on a page other than the one it last reported.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"
#include "engine/ui/UIEventSystem.h"

namespace engine::ui {

class PagedScrollView : public Component,
                        public IPointerDownHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
 public:
  /// The settled page, from 0.
  UIEvent<int> OnPageChanged;

  /// The rectangle whose active children are the pages, left to right. The view sizes each page
  /// to its own rectangle and lines them up (unless layoutPages is off).
  RectTransform* content() const { return content_.Get(); }
  void SetContent(RectTransform* content);
  bool layoutPages() const { return layoutPages_; }
  void SetLayoutPages(bool on) { layoutPages_ = on; }
  /// Gap between pages, canvas units.
  float pageSpacing() const { return spacing_; }
  void SetPageSpacing(float s) { spacing_ = s; }

  int pageCount() const;
  /// The page the view shows or is snapping to.
  int currentPage() const { return page_; }
  /// Page shown when the view starts.
  int startingPage() const { return startingPage_; }
  void SetStartingPage(int page);
  /// Shows `page` at once (clamped); raises OnPageChanged when that is a change.
  void GoToPage(int page);
  /// Scrolls to `page` (clamped) over `duration` seconds (snapDuration when negative), through
  /// the tween library; OnPageChanged is raised when it arrives.
  void ScrollToPage(int page, float duration = -1.f);
  void NextPage() { ScrollToPage(page_ + 1); }
  void PreviousPage() { ScrollToPage(page_ - 1); }

  float snapDuration() const { return snapDuration_; }
  void SetSnapDuration(float s) { snapDuration_ = s; }
  /// Release speed (canvas units per second) above which a drag turns the page in its direction.
  float swipeSpeed() const { return swipeSpeed_; }
  void SetSwipeSpeed(float s) { swipeSpeed_ = s; }

  bool isDragging() const { return dragging_; }
  bool isSnapping() const { return snapping_; }
  /// Scroll position in pages (1.5 = half-way between pages 1 and 2).
  float position() const;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void LateUpdate() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;

  // Scroll offset of the content in canvas units (0 = page 0); the tween animates it.
  float scrollOffset() const { return offset_; }
  void SetScrollOffset(float x);

 private:
  float pageStride() const;
  void Layout();
  void Settle();
  void KillSnap();

  Ref<RectTransform> content_;
  bool layoutPages_ = true;
  float spacing_ = 0.f;
  int page_ = 0;
  int startingPage_ = 0;
  int reported_ = -1;
  float snapDuration_ = 0.25f;
  float swipeSpeed_ = 800.f;
  float offset_ = 0.f;
  float velocity_ = 0.f;  // canvas units per second, smoothed
  float dragStartOffset_ = 0.f;
  float dragStartLocal_ = 0.f;
  int64_t lastDragFrame_ = -1;
  bool dragging_ = false;
  bool snapping_ = false;
  float snapTo_ = 0.f;
  tween::Tween snap_;
};

}  // namespace engine::ui
