#pragma once

#include "core/Prelude.h"
#include "engine/anim/Animator.h"

/// The clips of one node as the states of an animator. A name that the node has no clip for changes nothing.
namespace AnimatorHelper {

/// Runs `callBack` whenever that clip ends, whoever plays it. A node has one such binding, the latest.
void BindCallBack(Node& node, std::string_view animationName, Action callBack);
void ClearCallBack(Node& node, std::string_view animationName);
/// Plays the clip from its start, whose pose shows at once.
void Reset(Node& node, std::string_view animationName);
/// Shows the clip's last pose.
void Finish(Node& node, std::string_view animationName);

}  // namespace AnimatorHelper

/// The clips of one node as the animations of a character.
namespace SpineExtension {

/// `callBack` runs at the end of every cycle of this play. Asking for a loop that is playing already leaves it alone
/// and calls back at once. `clearOld` also stops the node's other tracks.
void PlayAnimation(Node& node, std::string_view animName, Action callBack = {}, bool loop = false,
                   bool clearOld = true);
Tween OnSpineFade(Node& node, float targetAlpha, Seconds fadeTime, Easing curve = Ease::Linear);

}  // namespace SpineExtension
