#pragma once

#include "engine/anim/Tween.h"
#include "engine/widgets/Stack.h"

namespace engine {

/// A window onto a longer `Content`, moved by dragging or the wheel, with inertia and a spring at the ends. It leaves
/// drags across its axis to its ancestors.
class ScrollView : public Node {
 public:
  explicit ScrollView(Axis axis = Axis::Vertical);

  /// As wide (or high) as the view. Give it its length, or a `Stack` that fits it.
  Node& Content() const { return *content_; }
  /// How far the view has moved from the top, or the left.
  float Distance() const { return distance_; }
  float MaxDistance() const;
  /// Jumps there and stops.
  void SetDistance(float distance);
  /// Glides there. `onEnd` also runs when a drag or another scroll takes over.
  void ScrollTo(float distance, Seconds duration, Action onEnd = {}, Easing easing = Ease::OutCubic);
  void SetScrollable(bool scrollable) { scrollable_ = scrollable; }
  bool IsVertical() const { return axis_ == Axis::Vertical; }
  bool IsDragging() const { return dragging_; }

  Signal<float> OnScrolled;

 protected:
  void Update() override;
  bool OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override { dragging_ = false; }
  bool OnScroll(float notches) override;
  /// Also beyond the ends.
  void MoveTo(float distance);
  /// Ends a fling or a glide.
  void Stop();

 private:
  /// The share of a local movement that increases the distance.
  float Along(Vec2 movement) const { return axis_ == Axis::Vertical ? movement.y : -movement.x; }
  float Clamped(float distance) const { return std::clamp(distance, 0.0f, MaxDistance()); }

  Axis axis_;
  Node* content_;
  float distance_ = 0, lastFrameDistance_ = 0, velocity_ = 0;
  bool dragging_ = false, scrollable_ = true;
  Tween glide_;
  Action onGlideEnd_;
};

}  // namespace engine
