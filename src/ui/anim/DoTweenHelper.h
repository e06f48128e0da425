#pragma once

#include "core/Prelude.h"
#include "engine/anim/Animator.h"

/// A named clip (see `AddClip`) of one node.
struct DesignedTween {
  Weak<Animator> animator;
  std::string id;

  /// Its latest play.
  Tween Current() const { return animator ? animator->Current(id) : Tween{}; }
};

/// Plays all the clips of one name on a node and its active descendants as one. Clips of one node that should run
/// side by side need different tracks. An empty id stands for every clip.
namespace DoTweenHelper {

/// Parents first, without those at or under the nodes of `exceptList`.
std::vector<DesignedTween> GetDoTweenAnimationList(Node& node, std::string_view id,
                                                   const std::vector<Node*>& exceptList = {});

/// Completes a play that is still running, starts anew, and calls back when the slowest clip has ended. Finding no
/// clip is a logged error, and no callback comes.
///
/// `isFrom` turns each clip round, and it stays so until the next `isFrom`. `isRewind` puts the start values back
/// before the callback.
void PlayTween(Node& node, std::string_view id, Action callBack = {}, bool isFrom = false, bool isRewind = false,
               const std::vector<Node*>& exceptList = {});
void PlayTween(const std::vector<DesignedTween>& list, Action callBack = {}, bool isFrom = false,
               bool isRewind = false);

/// Stops them in their resting pose: the start, or the end of one that was turned round.
void RewindTween(Node& node, std::string_view id);
void RestartTween(Node& node, std::string_view id);
/// Jumps to their end, with the callbacks.
void FinishTween(Node& node, std::string_view id);
bool IsPlaying(Node& node, std::string_view id);

}  // namespace DoTweenHelper
