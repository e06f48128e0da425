/*
 * Draws progress by sliding fills behind a clip, and eases a shown value towards a new one with a
 * timer that updates whichever kinds of bar the fill node carries.
 */
#include "ui/widgets/Progress.h"

#include "ui/kit/Parts.h"

void FillMaskProgress::AddFill(Node& fill) {
  if (fills_.empty()) fillSize_ = fill.Size().x;
  // With its right edge as pivot, a fill 400 wide is wholly outside at 0 and shows 100 at 0.25.
  fills_.emplace_back(&fill.SetAnchor(Align::Left).SetPivot(Align::Right));
  SetPercent(value_, /*isInit=*/true);
}

void FillMaskProgress::SetPercent(float value, bool isInit) {
  if (value == value_ && !isInit) return;
  // Before the first fill the value is only stored, unclamped and without a signal; AddFill then
  // applies it.
  value_ = fills_.empty() ? value : Clamp01(value);
  if (fills_.empty()) return;
  for (const Weak<Node>& fill : fills_) {
    if (fill) fill->At(value_ * fillSize_, 0);
  }
  OnValueChange(value_);
}

void EasingProgress::Set(float progress, bool force, Action onArrive) {
  Set(duration_, progress, force, std::move(onArrive));
}

void EasingProgress::Set(Seconds duration, float progress, bool force, Action onArrive) {
  timer_.Cancel();
  if (force) return UpdateProgress(showValue_ = progress);
  // Starts from the value shown now, so an interrupted move goes on without a jump. A zero
  // duration counts as finished, which avoids dividing by it.
  const auto step = [=, this, start = showValue_](float elapsed) {
    UpdateProgress(showValue_ = Lerp(start, progress, duration > 0s ? elapsed / duration.count() : 1));
  };
  const auto arrive = [this, progress, onArrive = std::move(onArrive)] {
    // Lands on the exact value before onArrive runs.
    UpdateProgress(showValue_ = progress);
    if (onArrive) onArrive();
  };
  timer_ = Timer::Register(this, duration, {.onComplete = arrive, .onUpdate = step});
}

void EasingProgress::UpdateProgress(float progress) {
  Node& fill = fill_ ? *fill_ : GetNode();
  if (auto* image = fill.Get<Image>()) image->SetFill(progress, image->GetFillMethod());
  if (auto* bar = fill.Get<kit::Bar>()) bar->SetValue(progress);
  if (auto* masked = fill.Get<FillMaskProgress>()) masked->SetPercent(progress);
}
