#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

namespace SafeAreaUtil {

/// The part of the screen that nothing covers, in pixels.
Rect GetSafeArea();

}  // namespace SafeAreaUtil

/// Fits its node, whose parent covers the screen, to the safe area. The first one records what it measured.
class NotchScreenSafeArea : public Component {
 public:
  struct Measure {
    Vec2 AnchorMin, AnchorMax, SafeAreaSize;
    /// How far the safe area stays from each edge, in pixels, as 0 or less.
    Insets SafeAreaOffset;
  };

  explicit NotchScreenSafeArea(Rect safeArea = SafeAreaUtil::GetSafeArea()) : safeArea_(safeArea) {}

  static const std::optional<Measure>& Measured() { return measured_; }

 protected:
  void Awake() override;

 private:
  static inline std::optional<Measure> measured_;
  Rect safeArea_;
};

/// Inside a `NotchScreenSafeArea`: lets its node reach the edges of the screen all the same.
class IgnoreNotchScreenSafeArea : public Component {
 public:
  bool ignoreTop = true, ignoreBot = true, ignoreLeft = true, ignoreRight = true;

  /// Runs by itself at the end of its first frame.
  void IgnoreSafeArea();

 protected:
  void Awake() override;

 private:
  std::optional<Rect> firstAnchors_;
};

/// Makes its node as wide as the screen whenever it is enabled.
class WidthAdapter : public Component {
 protected:
  void OnEnable() override;
};

/// Spreads its node's children out in height by as much as the canvas is wider than the design.
class EqualRatioUnwindChild : public Component {
 protected:
  void OnEnable() override;

 private:
  float appliedRatio_ = 1;
};

/// Clips its node with soft edges, half as wide on a slow device.
class SoftMaskDepend : public Component {
 public:
  explicit SoftMaskDepend(Vec2 softness) : softness_(softness) {}

 protected:
  void Awake() override;

 private:
  Vec2 softness_;
};
