#include "ui/lists/PageView.h"

#include "engine/Engine.h"
#include "engine/widgets/Label.h"

namespace {

/// The easing lands after one second divided by this.
constexpr float kSmoothing = 4;
/// How far a follower moves for each page, on the pager's scale.
constexpr float kFollowStep = 400;

}  // namespace

void PageView::UpdateUI() {
  pageCount_ = Content().ChildCount();
  LineUp();
  currentPageIndex_ = -1;
  easeTarget_.reset();
}

void PageView::LineUp() {
  linedUpAt_ = Size();
  Content().Sized(PagePosition(pageCount_), Size().y);
  for (int i = 0; i < pageCount_ && i < Content().ChildCount(); ++i) {
    Content().Child(i).SetPivot(Align::Center).At(Align::Left, PagePosition(i) + Size().x / 2, 0).SetSize(Size());
  }
}

void PageView::UpdateLayout() {
  if (pageCount_ == 0 || Size() == linedUpAt_) return;
  // Where it stood among the pages, as a share of a page, so that a view caught between two stays between them.
  const float page = linedUpAt_.x > 0 ? Distance() / linedUpAt_.x : 0;
  LineUp();
  SetDistance(page * Size().x);
}

void PageView::PageTo(int index) {
  if (index < 0 || index >= pageCount_) return;
  SetDistance(PagePosition(index));
  SetPageIndex(index);
  OnPageChosen(index);
}

void PageView::SetPageIndex(int index) {
  if (std::exchange(currentPageIndex_, index) != index) OnPageChanged(index);
}

bool PageView::OnBeginDrag(const PointerEvent& event) {
  startDragDistance_ = Distance();
  return ScrollView::OnBeginDrag(event);
}

void PageView::OnEndDrag(const PointerEvent& event) {
  ScrollView::OnEndDrag(event);
  if (pageCount_ == 0 || Size().x <= 0) return;
  Stop();
  const float projected = Distance() + (Distance() - startDragDistance_) * sensitivity_;
  // Half-way between two pages, the earlier one wins.
  const int page = std::clamp(static_cast<int>(std::ceil(projected / Size().x - 0.5f)), 0, pageCount_ - 1);
  easeTarget_ = page;
  easeTime_ = 0;
  SetPageIndex(page);
  OnPageChosen(page);
}

void PageView::Update() {
  if (IsDragging() || !easeTarget_) return ScrollView::Update();
  easeTime_ += Time::Delta();
  const float share = Clamp01(easeTime_ * kSmoothing);
  EaseTo(*easeTarget_, share);
  if (share == 1) easeTarget_.reset();
}

void PageView::EaseTo(int index, float share) { MoveTo(Lerp(Distance(), PagePosition(index), share)); }

void PageViewV1::OnPageChosen(int index) {
  if (!toggleList_ || index >= toggleList_->ChildCount()) return;
  if (auto* label = toggleList_->Child(index).Get<Label>()) label->SetText("Myindex");
}

void PageViewV1::EaseTo(int index, float share) {
  PageView::EaseTo(index, share);
  if (!follower_ || MaxDistance() <= 0) return;
  const float target = static_cast<float>(index) * kFollowStep / MaxDistance() * follower_->MaxDistance();
  follower_->SetDistance(Lerp(follower_->Distance(), target, share));
}
