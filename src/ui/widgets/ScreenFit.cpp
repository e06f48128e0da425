/*
 * Fits nodes to the screen's safe area and to the canvas width. One component turns the safe area
 * from pixels into anchors and keeps the insets in a static record. Another reads that record at
 * the end of its first frame and moves its own anchors back out, so the record has to exist by
 * then. The other components work alone.
 */
#include "ui/widgets/ScreenFit.h"

#include "engine/Engine.h"
#include "engine/Timer.h"
#include "services/device/Devices.h"

namespace {

/// Which way an anchor's edge lies from the middle: -1, 0 or 1.
float RoundAnchorOffsetFlag(float anchor) { return std::copysign(std::ceil(std::abs(anchor - 0.5f)), anchor - 0.5f); }

}  // namespace

Rect SafeAreaUtil::GetSafeArea() { return {{}, Screen::Size()}; }

void NotchScreenSafeArea::Awake() {
  const Vec2 screen = Screen::Size(), perPixel{1 / screen.x, 1 / screen.y};
  GetNode().SetAnchors(safeArea_.min * perPixel, safeArea_.max * perPixel).SetInsets({});
  if (measured_) return;
  // On a screen 2000 high with a safe area from 60 to 1900, bottom is -60 and top is 1900 - 2000 =
  // -100.
  measured_ = {.AnchorMin = GetNode().AnchorMin(),
               .AnchorMax = GetNode().AnchorMax(),
               .SafeAreaSize = safeArea_.Size(),
               .SafeAreaOffset = {.left = std::ceil(-safeArea_.min.x),
                                  .right = std::ceil(safeArea_.max.x - screen.x),
                                  .top = std::ceil(safeArea_.max.y - screen.y),
                                  .bottom = std::ceil(-safeArea_.min.y)}};
}

void IgnoreNotchScreenSafeArea::Awake() {
  Timer::EndOfFrame(this, [this] { IgnoreSafeArea(); });
}

// Does nothing below a parent chain that already holds this component, since the extension would
// then be applied twice.
void IgnoreNotchScreenSafeArea::IgnoreSafeArea() {
  Node& node = GetNode();
  const auto& measured = NotchScreenSafeArea::Measured();
  if (!measured || !node.Parent() || node.Parent()->GetInParents<IgnoreNotchScreenSafeArea>()) return;
  // Each run starts from these anchors, so repeated calls do not add up.
  if (!firstAnchors_) firstAnchors_ = Rect{node.AnchorMin(), node.AnchorMax()};

  // The insets are in pixels, so the parent's size is brought to pixels too.
  const Vec2 parent = node.Parent()->Size() * Screen::ScaleFactor();
  // With an inset of -50 and a side of 1000, anchor 1 becomes 1.05 and anchor 0 becomes -0.05; 0.5
  // stays, as its flag is 0.
  const auto moved = [](float anchor, bool ignored, float inset, float side) {
    return ignored && side != 0 ? anchor - inset / side * RoundAnchorOffsetFlag(anchor) : anchor;
  };
  const Insets& offset = measured->SafeAreaOffset;
  const auto [min, max] = *firstAnchors_;
  node.SetAnchors({moved(min.x, ignoreLeft, offset.left, parent.x), moved(min.y, ignoreBot, offset.bottom, parent.y)},
                  {moved(max.x, ignoreRight, offset.right, parent.x), moved(max.y, ignoreTop, offset.top, parent.y)});
}

void WidthAdapter::OnEnable() { GetNode().Sized(Screen::CanvasSize().x, GetNode().Size().y); }

void EqualRatioUnwindChild::OnEnable() {
  const float ratio = Screen::CanvasSize().x / Screen::kDesignSize.x;
  // Dividing by the ratio already applied keeps repeated enabling from spreading further: 1.2 / 1
  // at first, then 1.2 / 1.2 = 1.
  const Vec2 change{1, ratio / std::exchange(appliedRatio_, ratio)};
  for (Node* child : GetNode().Children()) child->SetLocalPosition(child->LocalPosition() * change);
}

void SoftMaskDepend::Awake() { GetNode().SetClip(true, PerformanceUtil::IsLowDevice() ? softness_ / 2 : softness_); }
