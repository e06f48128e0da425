/*
 * Binds callbacks to clip names, and starts, poses or stops clips through the node's `Animator`. A
 * binding lives in a component of its own, which names the clip and is the key of the listener on
 * `OnClipEnd`. The character functions use the animator directly and need no binding.
 */
#include "ui/anim/AnimatorHelper.h"

namespace {

/// A node's binding to the end of one of its clips.
struct AnimationCallBack : Component {
  std::string clip;
};

}  // namespace

namespace AnimatorHelper {

void BindCallBack(Node& node, std::string_view animationName, Action callBack) {
  if (!HasClip(node, animationName)) return;
  auto& binding = node.GetOrAdd<AnimationCallBack>();
  binding.clip = animationName;
  auto& ended = node.Get<Animator>()->OnClipEnd;
  // Listeners are keyed by the component, so the earlier one has to go first.
  ended.Remove(&binding);
  ended.Add(&binding, [&binding, callBack = std::move(callBack)](const std::string& clip) {
    if (clip == binding.clip && callBack) callBack();
  });
}

void ClearCallBack(Node& node, std::string_view animationName) {
  if (auto* binding = node.Get<AnimationCallBack>(); binding && binding->clip == animationName) binding->Destroy();
}

void Reset(Node& node, std::string_view animationName) {
  if (HasClip(node, animationName)) PlayClip(node, animationName).Restart();
}

void Finish(Node& node, std::string_view animationName) {
  if (HasClip(node, animationName)) node.Get<Animator>()->PoseAtEnd(animationName);
}

}  // namespace AnimatorHelper

namespace SpineExtension {

void PlayAnimation(Node& node, std::string_view animName, Action callBack, bool loop, bool clearOld) {
  auto& animator = node.GetOrAdd<Animator>();
  if (loop && animator.IsPlaying(animName)) {
    if (callBack) callBack();
    return;
  }
  // An endless play never completes, so the callback of a loop is a step at the end of its
  // sequence and repeats with each cycle.
  const Tween play = loop ? animator.Play(animName).AppendCallback(std::move(callBack)).SetLoops(-1)
                          : animator.Play(animName, std::move(callBack));
  for (const std::string& other : animator.Names()) {
    // Others stop only if the new play is running, so an unknown name leaves them going.
    if (clearOld && play.IsPlaying() && other != animName) animator.Current(other).Kill();
  }
}

Tween OnSpineFade(Node& node, float targetAlpha, Seconds fadeTime, Easing curve) {
  return Tween::Fade(node, Clamp01(targetAlpha), fadeTime).SetEase(std::move(curve));
}

}  // namespace SpineExtension
