#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"
#include "platform/Signal.h"

/// Shows one of a row of full-size pages, the children of `Content`, and lets the player drag between them. It does not
/// decide which page is current: it reports what the player asks for, and its owner answers with `PageTo`.
///
/// A vertical list inside a page needs no set-up: it leaves sideways drags to the pager.
class PageDragController : public Node {
 public:
  /// The share of a page's width that a drag must exceed to change the page.
  static constexpr float kPageTrigger = 0.2f;

  PageDragController();

  Node& Content() const { return content_; }
  /// Lies behind the pages and moves with them, centred on the main page. Its children are pictures a page wide.
  Node& BackgroundStrip() const { return backgroundStrip_; }

  /// Takes the pages now in `Content`, and starts taking drags.
  void InitPageView(int homePageIndex);
  /// Eases to a page, briskly for a tab's tap. False when there is no such page; `InitPageView` then tries again.
  bool PageTo(int index, bool btnCall);
  /// Jumps to the current page.
  void SnapToPage();
  void SetEnable(bool enable) { enable_ = enable; }
  bool IsEnable() const { return enable_; }

  /// From 0 at the leftmost page to 1 at the rightmost.
  float NormalizedPosition() const { return position_; }
  /// The same measure between two neighbours.
  float PageDelta() const { return maxPageIndex_ > 0 ? 1.0f / maxPageIndex_ : 0; }
  bool IsDraging() const { return dragging_; }
  bool IsPageChangFinished() const;

  /// With the index that a drag asks for.
  Signal<int> OnPageChange;
  /// With the normalized position.
  Signal<float> OnPageValueChange;
  Signal<> OnPageStartDrag, OnPageEndDrag, OnPageTweenEnd;

 protected:
  void Update() override;
  void UpdateLayout() override;
  void OnDisable() override { dragging_ = false; }
  bool OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 private:
  float PagePosition() const { return PageDelta() * std::max(currentPageIndex_, 0); }
  float TravelWidth() const { return Size().x * maxPageIndex_; }
  void MoveTo(float position);
  void LayoutBackground();

  Node& backgroundStrip_;
  Node& content_;
  int maxPageIndex_ = -1, currentPageIndex_ = -1, failPageIndex_ = -1, homePageIndex_ = 0;
  bool enable_ = false, dragging_ = false;
  float position_ = 0, startPosition_ = 0;
  std::optional<float> target_;
  /// The easing quickens with the seconds since the drag or the move began.
  float smoothSpeed_ = 0, elapsed_ = 0;
};
