/*
 * Places pages side by side and turns drags and page requests into one normalized position, which
 * also moves the background strip. While a drag runs, the finger sets the position; otherwise
 * `Update` eases it to the target and then snaps, so the end position is exact. A drag only asks
 * for another page through a signal. The current index changes in `PageTo` alone, and `Update`
 * leads the row back to that page if nobody answers.
 */
#include "home/pager/PageDragController.h"

#include "engine/Engine.h"

namespace {

constexpr float kTabSmooth = 2.2f, kDragEndSmooth = 0.9f;
/// A position this close to its target has arrived.
constexpr float kTolerance = 0.0005f;
/// How much of the finger's movement the row follows beyond its ends.
constexpr float kOvershootDrag = 0.2f;

/// Gives each child a slot as wide as the parent; slot 0 is the parent's own box.
void LineUp(Node& row, int firstSlot) {
  float left = firstSlot;
  for (Node* child : row.Children()) {
    child->SetAnchors({left, 0}, {left + 1, 1}).SetInsets({});
    ++left;
  }
}

}  // namespace

PageDragController::PageDragController()
    : backgroundStrip_(Add("backgrounds").Stretch()), content_(Add("pages").Stretch()) {
  SetHitTarget(true).SetClip(true);
}

void PageDragController::InitPageView(int homePageIndex) {
  homePageIndex_ = homePageIndex;
  enable_ = true;
  maxPageIndex_ = content_.ChildCount() - 1;
  LineUp(content_, 0);
  // The integer division centres the strip: five pictures take slots -2 to 2, four take -2 to 1.
  LineUp(backgroundStrip_, -backgroundStrip_.ChildCount() / 2);
  // The stored index is cleared before the call, so that a page that is still out of range can be
  // stored again.
  if (failPageIndex_ >= 0) PageTo(std::exchange(failPageIndex_, -1), false);
}

bool PageDragController::PageTo(int index, bool btnCall) {
  if (index < 0 || index > maxPageIndex_) {
    failPageIndex_ = index;
    return false;
  }
  currentPageIndex_ = index;
  target_ = PagePosition();
  smoothSpeed_ = btnCall ? kTabSmooth : kDragEndSmooth;
  return true;
}

void PageDragController::SnapToPage() {
  target_.reset();
  // `PageTo` does not reset the time, so it must go back to 0 here for the next move to start
  // gently.
  elapsed_ = 0;
  MoveTo(PagePosition());
}

bool PageDragController::IsPageChangFinished() const { return !target_ || std::abs(position_ - *target_) < kTolerance; }

void PageDragController::MoveTo(float position) {
  position_ = position;
  OnPageValueChange(position_);
}

void PageDragController::Update() {
  if (dragging_) {
    // Time spent dragging counts towards the easing, so a long drag settles faster after release.
    elapsed_ += Time::Delta();
    return;
  }
  if (IsPageChangFinished()) {
    if (std::abs(position_ - PagePosition()) < kTolerance) return;
    // A drag past an end, or one whose page change the owner refused.
    target_ = PagePosition();
    smoothSpeed_ = kDragEndSmooth;
  }
  elapsed_ += Time::Delta();
  // The share grows with time and reaches 1 at the latest after 1 / speed: about 0.45 s for a tab,
  // 1.1 s after a drag.
  MoveTo(Lerp(position_, *target_, Clamp01(elapsed_ * smoothSpeed_)));
  if (!IsPageChangFinished()) return;
  SnapToPage();
  OnPageTweenEnd();
}

void PageDragController::UpdateLayout() {
  content_.SetOffset({-position_ * TravelWidth(), 0});
  LayoutBackground();
}

void PageDragController::LayoutBackground() {
  const float width = Size().x;
  if (width <= 0) return;
  // With a width of 1000, five pages, main page 2 and position 0.75, x is 2000 - 3000 = -1000. For
  // five pictures the centre is then floor(2.5 + 1) = 3, and pictures 2 to 4 are drawn.
  const float x = width * homePageIndex_ - position_ * TravelWidth();
  backgroundStrip_.SetOffset({x, 0});
  const int centre = static_cast<int>(std::floor(backgroundStrip_.ChildCount() * 0.5f - x / width));
  for (int i = 0; i < backgroundStrip_.ChildCount(); ++i)
    backgroundStrip_.Child(i).SetAlpha(std::abs(i - centre) <= 1 ? 1 : 0);
}

bool PageDragController::OnBeginDrag(const PointerEvent& event) {
  const Vec2 travel = event.position - event.pressPosition;
  if (!enable_ || std::abs(travel.y) > std::abs(travel.x)) return false;
  dragging_ = true;
  elapsed_ = 0;
  // A drag that interrupts a move remembers that move's target, and a drag too short to count
  // returns there.
  startPosition_ = std::exchange(target_, {}).value_or(PagePosition());
  OnPageStartDrag();
  return true;
}

void PageDragController::OnDrag(const PointerEvent& event) {
  if (!dragging_ || !enable_ || TravelWidth() <= 0) return;
  const float wanted = position_ - event.delta.x / TravelWidth();
  // From position 0, a wanted -0.05 lies outside the row and moves it only to -0.01.
  MoveTo(wanted == Clamp01(wanted) ? wanted : Lerp(position_, wanted, kOvershootDrag));
}

void PageDragController::OnEndDrag(const PointerEvent& event) {
  if (!std::exchange(dragging_, false)) return;
  const float offset = event.position.x - event.pressPosition.x;
  if (enable_ && !event.cancelled && std::abs(offset) > Size().x * kPageTrigger) {
    // A finger moving right asks for the page on the left. At an end the clamp yields the current
    // page, so no signal goes out and `Update` eases the row back.
    const int wanted = std::clamp(currentPageIndex_ + (offset > 0 ? -1 : 1), 0, std::max(maxPageIndex_, 0));
    if (wanted != currentPageIndex_) OnPageChange(wanted);
  } else {
    smoothSpeed_ = kDragEndSmooth;
    target_ = startPosition_;
  }
  OnPageEndDrag();
}
