/*
 * Ready-made tweens for position, size, delayed effects and sounds, and components that show
 * cells, fade a node in and out, or soften the change between two clips. The components keep the
 * handle of their latest tween and kill it before starting another, so two never pull at the same
 * node. The clip mixer works in two halves each frame: `Update` puts the clips' own pose back, the
 * clips run, and `UpdateLayout` lays the blend over the result.
 */
#include "ui/anim/TweenScripts.h"

#include "engine/Engine.h"
#include "engine/Timer.h"
#include "engine/anim/Animator.h"
#include "resources/WzResTool.h"
#include "resources/sound/SoundManager.h"

Tween TweenPositionAroundParent(Node& node, EulerAngles from, EulerAngles to, float distance, Seconds duration) {
  const auto place = [=, &node](float t) {
    // A point straight above the parent is turned by z, then tilted by x, then swung by y, and
    // only its flat part is kept. With z at 90 and the others 0, the node sits `distance` to the
    // left; with x at 90 instead, it lies on the parent's centre.
    const Vec2 turned = Vec2::FromAngle(90 + Lerp(from.z, to.z, t));
    const Vec2 pitch = Vec2::FromAngle(Lerp(from.x, to.x, t)), yaw = Vec2::FromAngle(Lerp(from.y, to.y, t));
    const float depth = turned.y * pitch.y;
    node.SetLocalPosition(Vec2{turned.x * yaw.x + depth * yaw.y, turned.y * pitch.x} * distance);
  };
  return Tween::Number(&node, 0, 1, duration, place).SetEase(Ease::Linear);
}

Tween TweenSizeDelta(Node& node, Vec2 to, Seconds duration) {
  const auto get = [&node] { return node.SizeDelta(); };
  const auto set = [&node](Tween::Value size) { node.SetSizeDelta(size); };
  return Tween::To(&node, get, set, to, duration).SetEase(Ease::Linear);
}

Tween TweenFinishEffect(Node& holder, std::string effectPath, Seconds duration) {
  return Tween::Sequence(&holder)
      .OnStart([&holder] { holder.DestroyChildren(); })
      .AppendInterval(duration)
      .OnComplete([&holder, path = std::move(effectPath)] { WzResTool::InstantiateAsync(&holder, path, holder, {}); });
}

Tween TweenFinishSound(OwnerRef owner, Seconds duration, std::string soundName) {
  return Tween::Sequence(std::move(owner)).AppendInterval(duration).OnComplete([name = std::move(soundName)] {
    SoundManager::PlaySound(name);
  });
}

Tween CellShowTween::PlayTweenWithIndex(int index) {
  play_.Kill();
  return play_ = Tween::Sequence(this)
                     .AppendInterval(delayDelta * index)
                     .Append(Tween::Shift(GetNode(), {}, tweenDurationTime).From(rectOffset).SetEase(moveCurve))
                     .Join(Tween::Fade(GetNode(), 1, tweenDurationTime).From(0).SetEase(alphaCurve));
}

void DelayShowAndHide::OnEnable() {
  FadeTo(1);
  // The wait includes the fade-in: 2 s with a fade of 0.3 s leave 1.7 s at full alpha. Disabling
  // the component drops the wait, so the next enabling begins a whole one.
  Timer::After(WhileEnabled(), delayTime_, [this] { FadeTo(0); });
}

void DelayShowAndHide::FadeTo(float alpha) {
  fade_.Kill();
  fade_ = Tween::Fade(GetNode(), alpha, fadeTime_);
}

SpineAnimationMixComponent::Pose SpineAnimationMixComponent::Pose::Of(const Node& node) {
  return {node.Position(), node.Offset(), node.Scale(), node.Rotation(), node.Alpha()};
}

void SpineAnimationMixComponent::Pose::Blend(Node& node, const Pose& to, float share) const {
  node.SetPosition(Lerp(position, to.position, share))
      .SetOffset(Lerp(offset, to.offset, share))
      .SetScale(Lerp(scale, to.scale, share))
      .SetRotation(Lerp(rotation, to.rotation, share))
      .SetAlpha(Lerp(alpha, to.alpha, share));
}

void SpineAnimationMixComponent::Awake() {
  auto& animator = GetNode().GetOrAdd<Animator>();
  animator.OnClipStart.Add(this, [this, &animator](const std::string& clip) {
    for (const AnimationMixSlot& slot : mixSlots_) {
      // A mix needs the old clip to be still running when the new one starts.
      if (slot.ToAnimation == clip && animator.IsPlaying(slot.FromAnimation)) BeginMix(slot.MixTime);
    }
  });
}

void SpineAnimationMixComponent::BeginMix(Seconds time) {
  parts_.clear();
  elapsed_ = 0;
  mixTime_ = time.count();
  GetNode().ForEach([this](Node& part) {
    // The node itself is left out, so moving or fading it during a mix is not undone. Both poses
    // begin equal, so an `Update` that comes before the first blend changes nothing.
    if (&part != &GetNode()) parts_.push_back({&part, Pose::Of(part), Pose::Of(part)});
  });
}

// The clips run between these two, and never see the mixed pose.

void SpineAnimationMixComponent::Update() {
  for (const Part& part : parts_) {
    // A share of 1 simply writes the unmixed pose. Without this, a value the clip does not set
    // would keep the blend and be blended again in the next frame.
    if (part.node) part.from.Blend(*part.node, part.unmixed, 1);
  }
  elapsed_ += Time::Delta();
  // Cleared only after the poses are back, so the parts end on the clip's own pose.
  if (elapsed_ >= mixTime_) parts_.clear();
}

void SpineAnimationMixComponent::UpdateLayout() {
  for (Part& part : parts_) {
    // A mix time of zero would divide by zero below; the next `Update` drops such a mix.
    if (!part.node || mixTime_ <= 0) continue;
    part.unmixed = Pose::Of(*part.node);
    // At 0.05 s of a 0.2 s mix the share is 0.25, so the old pose still makes up three quarters.
    part.from.Blend(*part.node, part.unmixed, elapsed_ / mixTime_);
  }
}
