/*
 * Plays, stops and poses groups of clips, starts and measures particle effects, and moves nodes
 * between parents. The group functions turn the number into a clip name, collect the matching
 * clips afresh on each call and keep no state between calls. Delays and slides are tied to the
 * node they act on, so the references they capture are used only on that node's behalf.
 */
#include "ui/UITools.h"

#include <fmt/format.h>

#include "engine/Timer.h"
#include "engine/widgets/Particles.h"
#include "resources/WzResTool.h"
#include "ui/anim/DoTweenHelper.h"

namespace UITools {
namespace {

std::vector<DesignedTween> ClipsOf(Node& node, int groupId) {
  return DoTweenHelper::GetDoTweenAnimationList(node, Group(groupId));
}

}  // namespace

void SetGray(Node* graphic, bool isGray) {
  if (graphic) graphic->SetGrey(isGray);
}

void SetFlash(Node* graphic, bool isFlash) {
  if (graphic) graphic->SetFlash(isFlash ? 1 : 0);
}

std::string Group(int groupId) { return fmt::format("group{}", groupId); }

bool PlayTween(Node& node, int groupId, Action onFinished, bool playForward, bool continueIfPlaying) {
  const auto clips = ClipsOf(node, groupId);
  // Shared by the callbacks of all clips, so only the last to end reports: with three clips it
  // goes 3, 2, 1, 0, and `onFinished` runs at 0.
  const auto unfinished = std::make_shared<size_t>(clips.size());
  for (const DesignedTween& clip : clips) {
    if (!continueIfPlaying || !clip.Current().IsPlaying()) {
      playForward ? clip.animator->Play(clip.id) : clip.animator->PlayBackwards(clip.id);
    }
    clip.Current().OnComplete([unfinished, onFinished] {
      if (--*unfinished == 0 && onFinished) onFinished();
    });
  }
  return !clips.empty();
}

void StopTween(Node& node, int groupId) {
  for (const DesignedTween& clip : ClipsOf(node, groupId)) clip.Current().Kill();
}

void StopAllTween(Node& node) {
  for (Animator* animator : node.GetInChildren<Animator>()) animator->StopAll();
}

void ResetTween(Node& node, int groupId, bool isBegin) {
  for (const DesignedTween& clip : ClipsOf(node, groupId)) {
    isBegin ? clip.animator->PoseAtStart(clip.id) : clip.animator->PoseAtEnd(clip.id);
  }
}

void DoButtonShopTween(Node& button, Seconds delayTime, Seconds tweenTime, Easing curve, Action callBack) {
  // A button 200 wide starts 200 to the right of its place and slides back to offset zero. It
  // stays inactive until the delay is over.
  button.SetActive(false).SetOffset({button.Size().x, 0});
  Tween::Sequence(&button)
      .AppendInterval(delayTime)
      .AppendCallback([&button] { button.SetActive(true); })
      .Append(Tween::Shift(button, {}, tweenTime).SetEase(std::move(curve)))
      .OnComplete(std::move(callBack));
}

void PlayEffect(Node& effect, Seconds delayTime) {
  effect.SetActive(true);
  for (Particles* particles : effect.GetInChildren<Particles>()) particles->Play();
  if (delayTime != kKeepEffect) Timer::After(&effect, delayTime, [&effect] { effect.Destroy(); });
}

// The longest particle life counts: bursts of 0.5 s and 1.2 s give 1.2 s. A single endless emitter
// decides for the whole tree. The result fits `PlayEffect` as its delay, since the endless case is
// the value that keeps the effect.
Seconds ParticleSystemLength(Node& node) {
  Seconds length{};
  for (Particles* particles : node.GetInChildren<Particles>()) {
    if (particles->Style().rate > 0) return kKeepEffect;
    length = std::max(length, Seconds(particles->Style().life.max));
  }
  return length;
}

void LoadSpineEffect(std::string effectAddress, std::string_view boneName, Node& skeleton) {
  if (Node* bone = skeleton.Find(boneName)) WzResTool::InstantiateAsync(bone, std::move(effectAddress), *bone, {});
}

}  // namespace UITools

void TransformParentExchanger::ChangeParent(Node* parent, int index) {
  if (!self_ || !parent) return;
  self_->SetParent(*parent, /*keepWorldPose=*/true);
  // Set after the move, because the index counts among the new parent's children.
  if (index >= 0) self_->SetSiblingIndex(index);
}
