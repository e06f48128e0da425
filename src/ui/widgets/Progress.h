#pragma once

#include "core/Prelude.h"
#include "engine/Timer.h"
#include "engine/scene/Node.h"

/// A bar whose fill slides in from the left behind a mask, so that a pattern on it is never squeezed.
class FillMaskProgress : public Node {
 public:
  FillMaskProgress() { SetClip(true); }

  /// Takes a child as a fill. The first one's width is the full length; any others move along with it.
  void AddFill(Node& fill);
  float Value() const { return value_; }
  /// From 0 to 1. Nothing happens for the value that it has, unless `isInit`.
  void SetPercent(float value, bool isInit = false);

  Signal<float> OnValueChange;

 private:
  std::vector<Weak<Node>> fills_;
  float value_ = 0, fillSize_ = 0;
};

/// On a filled `Image`, a `kit::Bar` or a `FillMaskProgress`: moves what it shows evenly to each new value.
class EasingProgress : public Component {
 public:
  explicit EasingProgress(Seconds duration = 1s) : duration_(duration) {}

  /// For a fill that is another node than its own.
  void SetFillComponent(Node& fill) { fill_ = &fill; }
  void Init(float progress) { Set(progress, /*force=*/true); }
  /// Replaces a move that is under way, whose `onArrive` is dropped. `force` jumps there, without `onArrive`.
  void Set(float progress, bool force = false, Action onArrive = {});
  void Set(Seconds duration, float progress, bool force = false, Action onArrive = {});
  void UpdateProgress(float progress);
  Seconds GetDuration() const { return duration_; }

 private:
  Seconds duration_;
  Weak<Node> fill_;
  Timer timer_;
  float showValue_ = 0;
};
