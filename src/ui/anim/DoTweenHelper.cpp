/*
 * Collects clips by name below a node and plays them as one, with a single callback at the end.
 * The direction of a clip is remembered on its node, so it outlasts a play and is shared by all
 * callers. Each play has its own counter, which the completion callbacks of its clips hold and
 * tick.
 */
#include "ui/anim/DoTweenHelper.h"

#include <set>

#include "core/Logging.h"

namespace {

/// The clips of its node that play from their end.
struct TurnedClips : Component {
  std::set<std::string> ids;
};

bool IsTurned(const DesignedTween& tween) {
  const auto* turned = tween.animator->GetNode().Get<TurnedClips>();
  return turned && turned->ids.contains(tween.id);
}

// Turning twice restores the direction: the first `isFrom` inserts the id and plays backwards,
// plain plays after it stay backwards, and the next `isFrom` erases it. The animator must be
// alive, here and in `IsTurned`.
void Turn(const DesignedTween& tween) {
  auto& ids = tween.animator->GetNode().GetOrAdd<TurnedClips>().ids;
  if (ids.erase(tween.id) == 0) ids.insert(tween.id);
}

/// One play of a list, kept alive by the completion callbacks of its clips.
struct DoTweenCounter {
  std::vector<DesignedTween> tweens;
  Action callBack;
  bool needRewind = false;
  int unfinished = 0;

  void Tick() {
    if (--unfinished != 0) return;
    for (const DesignedTween& tween : tweens) {
      if (needRewind) tween.Current().Rewind();
    }
    // Taken out before it runs, so it cannot run twice, and its captures do not live on with the
    // counter.
    if (const Action finished = std::exchange(callBack, {})) finished();
  }
};

}  // namespace

namespace DoTweenHelper {

std::vector<DesignedTween> GetDoTweenAnimationList(Node& node, std::string_view id,
                                                   const std::vector<Node*>& exceptList) {
  std::vector<DesignedTween> list;
  for (Animator* animator : node.GetInChildren<Animator>()) {
    const auto holdsIt = [&](const Node* excepted) { return excepted && animator->GetNode().IsWithin(*excepted); };
    if (std::ranges::any_of(exceptList, holdsIt)) continue;
    for (std::string& name : animator->Names()) {
      if (id.empty() || name == id) list.push_back({animator, std::move(name)});
    }
  }
  return list;
}

void PlayTween(Node& node, std::string_view id, Action callBack, bool isFrom, bool isRewind,
               const std::vector<Node*>& exceptList) {
  const auto list = GetDoTweenAnimationList(node, id, exceptList);
  if (list.empty())
    Logging::Error("{} dot find DoTweenAnimation{}{}", node.Name(), id.empty() ? "" : " with name ", id);
  PlayTween(list, std::move(callBack), isFrom, isRewind);
}

void PlayTween(const std::vector<DesignedTween>& list, Action callBack, bool isFrom, bool isRewind) {
  for (const DesignedTween& tween : list) {
    // Every old play ends before any new one starts. Completing can tick an older counter, whose
    // rewind acts on the latest play of its clips and would otherwise hit one just started. The
    // callbacks may also destroy nodes, hence the check below.
    if (tween.Current().IsPlaying()) tween.Current().Complete();
  }
  for (const DesignedTween& tween : list) {
    if (!tween.animator) continue;
    if (isFrom) Turn(tween);
    IsTurned(tween) ? tween.animator->PlayBackwards(tween.id) : tween.animator->Play(tween.id);
  }
  const auto counter = std::make_shared<DoTweenCounter>(DoTweenCounter{list, std::move(callBack), isRewind});
  for (const DesignedTween& tween : list) {
    // A clip that is not running would never tick, and the count would never reach zero.
    if (!tween.Current().IsPlaying()) continue;
    ++counter->unfinished;
    tween.Current().OnComplete([counter] { counter->Tick(); });
  }
}

void RewindTween(Node& node, std::string_view id) {
  for (const DesignedTween& tween : GetDoTweenAnimationList(node, id)) {
    if (!tween.animator) continue;
    const Tween play = tween.Current();
    // A backward play reaches the clip's start by completing, a forward one by rewinding.
    IsTurned(tween) ? play.Complete() : play.Rewind();
    play.Kill();
  }
}

void RestartTween(Node& node, std::string_view id) {
  for (const DesignedTween& tween : GetDoTweenAnimationList(node, id)) {
    tween.Current().Restart();
    // It had been stopped for good, or never played.
    if (!tween.Current().IsPlaying()) PlayTween({tween});
  }
}

void FinishTween(Node& node, std::string_view id) {
  for (const DesignedTween& tween : GetDoTweenAnimationList(node, id)) {
    // Fetched once, since a callback run by `Complete` may start the clip again, and `Kill` must
    // then hit the old play.
    const Tween play = tween.Current();
    play.Complete();
    play.Kill();
  }
}

bool IsPlaying(Node& node, std::string_view id) {
  return std::ranges::any_of(GetDoTweenAnimationList(node, id),
                             [](const DesignedTween& tween) { return tween.Current().IsPlaying(); });
}

}  // namespace DoTweenHelper
