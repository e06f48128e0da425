#pragma once

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

// Tweens for clips, beyond those of the engine. They run evenly unless given an easing.

/// Degrees about the three axes, applied z first, then x, then y.
struct EulerAngles {
  float x = 0, y = 0, z = 0;
};

/// Swings a node over a sphere around its parent's origin, seen from the front. With no angles it stands straight up.
Tween TweenPositionAroundParent(Node& node, EulerAngles from, EulerAngles to, float distance, Seconds duration);
Tween TweenSizeDelta(Node& node, Vec2 to, Seconds duration);
/// Empties `holder`, and at the end builds the template under it.
Tween TweenFinishEffect(Node& holder, std::string effectPath, Seconds duration);
Tween TweenFinishSound(OwnerRef owner, Seconds duration, std::string soundName = "dlg_show_default");

/// On a list's cell: its entrance, later for each place down the list.
class CellShowTween : public Component {
 public:
  Seconds delayDelta = 0.05s, tweenDurationTime = 0.3s;
  /// Where it comes from.
  Vec2 rectOffset{0, -60};
  Easing moveCurve = Ease::OutCubic, alphaCurve = Ease::Linear;

  Tween PlayTweenWithIndex(int index);
  void ManualShowHide(bool show) { GetNode().SetAlpha(show ? 1 : 0); }

 private:
  Tween play_;
};

/// Each time its node is enabled: fades it in, and after the delay out again.
class DelayShowAndHide : public Component {
 public:
  DelayShowAndHide(Seconds fadeTime, Seconds delayTime) : fadeTime_(fadeTime), delayTime_(delayTime) {}

 protected:
  void Awake() override { GetNode().SetAlpha(0); }
  void OnEnable() override;

 private:
  void FadeTo(float alpha);

  Seconds fadeTime_, delayTime_;
  Tween fade_;
};

/// On a character: when one of its clips replaces another that still plays, its parts cross over from the old pose
/// instead of jumping to the new.
class SpineAnimationMixComponent : public Component {
 public:
  struct AnimationMixSlot {
    std::string FromAnimation, ToAnimation;
    Seconds MixTime{};
  };

  explicit SpineAnimationMixComponent(std::vector<AnimationMixSlot> mixSlots) : mixSlots_(std::move(mixSlots)) {}

 protected:
  void Awake() override;
  void Update() override;
  void UpdateLayout() override;

 private:
  struct Pose {
    Vec2 position, offset, scale;
    float rotation = 0, alpha = 1;

    static Pose Of(const Node& node);
    /// Puts the node that share of the way from this pose to another.
    void Blend(Node& node, const Pose& to, float share) const;
  };
  struct Part {
    Weak<Node> node;
    /// As the old clip left it, and as the new one would have it.
    Pose from, unmixed;
  };

  void BeginMix(Seconds time);

  std::vector<AnimationMixSlot> mixSlots_;
  std::vector<Part> parts_;
  float elapsed_ = 0, mixTime_ = 0;
};
