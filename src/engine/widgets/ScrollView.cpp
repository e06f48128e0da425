/*
 * Keeps one scroll distance and shifts the content node by it. Drags, glides and the free motion
 * in Update all go through MoveTo, which signals OnScrolled only when the distance changes. A new
 * drag, jump or glide calls Stop first, which clears the old speed and tween and runs the pending
 * end callback.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/Engine.h"

using namespace std::chrono_literals;

namespace engine {
namespace {

/// The share of its speed that a flung view keeps after one second.
constexpr float kSpeedKept = 0.08f;
/// How quickly an overshoot is taken back, per second.
constexpr float kSpring = 14;
constexpr float kOvershootDrag = 0.35f;
constexpr float kRestSpeed = 12;
constexpr float kNotchDistance = 140;

}  // namespace

ScrollView::ScrollView(Axis axis) : axis_(axis), content_(&Add("content")) {
  SetHitTarget(true).SetClip(true);
  if (axis == Axis::Vertical) {
    content_->SetAnchors(Align::TopLeft, Align::TopRight).SetPivot(Align::Top);
  } else {
    content_->SetAnchors(Align::BottomLeft, Align::TopLeft).SetPivot(Align::Left);
  }
}

float ScrollView::MaxDistance() const {
  const Vec2 spare = content_->Size() - Size();
  // Content shorter than the view gives 0, which keeps the bounds in Clamped in order.
  return std::max(axis_ == Axis::Vertical ? spare.y : spare.x, 0.0f);
}

void ScrollView::MoveTo(float distance) {
  if (std::exchange(distance_, distance) == distance) return;
  content_->SetPosition(axis_ == Axis::Vertical ? Vec2{0, distance} : Vec2{-distance, 0});
  OnScrolled(distance);
}

void ScrollView::Stop() {
  velocity_ = 0;
  glide_.Kill();
  // Emptied before the call, so a callback that scrolls or stops again does not run twice.
  if (const Action onEnd = std::exchange(onGlideEnd_, {})) onEnd();
}

void ScrollView::SetDistance(float distance) {
  Stop();
  MoveTo(Clamped(distance));
}

void ScrollView::ScrollTo(float distance, Seconds duration, Action onEnd, Easing easing) {
  Stop();
  onGlideEnd_ = std::move(onEnd);
  glide_ = Tween::Number(this, distance_, Clamped(distance), duration, [this](float at) { MoveTo(at); })
               .SetEase(std::move(easing))
               .OnComplete([this] { Stop(); });
}

void ScrollView::Update() {
  const float delta = Time::Delta();
  if (delta <= 0) return;
  if (dragging_) {
    velocity_ = Lerp(velocity_, (distance_ - lastFrameDistance_) / delta, 0.4f);
  } else if (!glide_.IsPlaying()) {
    // At a delta of 0.05 the spring is exp(-0.7), about 0.5: an overshoot of 100 shrinks to about
    // 50 and the speed to about a quarter, before that speed adds its own step.
    const float overshoot = distance_ - Clamped(distance_), spring = std::exp(-kSpring * delta);
    velocity_ *= overshoot == 0 ? std::pow(kSpeedKept, delta) : spring * spring;
    if (std::abs(velocity_) < kRestSpeed) velocity_ = 0;
    MoveTo(Clamped(distance_) + (std::abs(overshoot) < 0.5f ? 0 : overshoot * spring) + velocity_ * delta);
  }
  lastFrameDistance_ = distance_;
}

bool ScrollView::OnBeginDrag(const PointerEvent& event) {
  const Vec2 travel = event.position - event.pressPosition;
  // Equal travel along both axes counts as vertical.
  if (!scrollable_ || (std::abs(travel.y) >= std::abs(travel.x)) != (axis_ == Axis::Vertical)) return false;
  Stop();
  return dragging_ = true;
}

void ScrollView::OnDrag(const PointerEvent& event) {
  const float step = Along(LocalToWorld().Inverse().Vector(event.delta));
  // Tests the distance before the step, so a step that crosses an end counts in full; from then on
  // a pull of 100 moves 35.
  MoveTo(distance_ + step * (distance_ == Clamped(distance_) ? 1 : kOvershootDrag));
}

bool ScrollView::OnScroll(float notches) {
  // Measured from where a running glide is now, not from its goal: one notch at 300 aims for 160.
  if (scrollable_) ScrollTo(distance_ - notches * kNotchDistance, 0.15s);
  return scrollable_;
}

}  // namespace engine
