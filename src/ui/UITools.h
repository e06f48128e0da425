#pragma once

#include "core/Prelude.h"
#include "engine/anim/Animator.h"

/// Small operations that screens share.
namespace UITools {

/// Null is ignored.
void SetGray(Node* graphic, bool isGray);
void SetFlash(Node* graphic, bool isFlash);

// A tween group is all the clips of one name on a node and its active descendants:
//
//     AddClip(cloud, UITools::Group(0), ...);
//     UITools::PlayTween(*this, 0, [this] { OnCovered(); });

std::string Group(int groupId);
/// Plays the group from its start, or backwards from its end. With `continueIfPlaying` a clip that runs goes on.
/// False, and no callback, when there is no such group.
bool PlayTween(Node& node, int groupId, Action onFinished = {}, bool playForward = true,
               bool continueIfPlaying = false);
void StopTween(Node& node, int groupId);
void StopAllTween(Node& node);
/// Stops the group in its first pose, or its last.
void ResetTween(Node& node, int groupId, bool isBegin = true);

/// Hides the button, and after the delay slides it in from the right by its own width.
void DoButtonShopTween(Node& button, Seconds delayTime, Seconds tweenTime, Easing curve, Action callBack = {});

/// For an effect that is not to be destroyed.
constexpr Seconds kKeepEffect{-1};
/// Starts the particles at and under `effect`, and destroys it after the delay.
void PlayEffect(Node& effect, Seconds delayTime = kKeepEffect);
/// How long the particles at and under a node live; `kKeepEffect` when any of them are emitted without end.
Seconds ParticleSystemLength(Node& node);
/// Builds a template on the descendant `boneName` of `skeleton` in the next frame, so that it follows that part.
void LoadSpineEffect(std::string effectAddress, std::string_view boneName, Node& skeleton);

}  // namespace UITools

/// Lends a node to another parent and puts it back, keeping its pose in the world both times.
class TransformParentExchanger {
 public:
  explicit TransformParentExchanger(Node& self)
      : self_(&self), lastParent_(self.Parent()), lastSiblingIndex_(self.SiblingIndex()) {}

  /// A negative index puts it last.
  void ChangeParent(Node* parent, int index = -1);
  void Revert() { ChangeParent(lastParent_.Get(), lastSiblingIndex_); }

 private:
  Weak<Node> self_, lastParent_;
  int lastSiblingIndex_;
};
