/*
 * Lets a scene's art answer the story's visual events with sounds and clips. Each component
 * registers its listeners in `Awake`, at most one to an event kind, and the listener compares the
 * event's payload with the entry's id before it plays.
 */
#include "home/decoration/StoryEventTriggers.h"

#include "core/EventCenter.h"
#include "engine/Timer.h"
#include "engine/anim/Animator.h"
#include "resources/sound/SoundManager.h"

namespace {

bool Matches(int id, const EventObj& event) {
  if (id == -1) return true;
  const int* payload = event.Param1.If<int>();
  return payload && *payload == id;
}

}  // namespace

void StoryAudioEventTrigger::Awake() {
  sources_.clear();
  eventCache_.clear();
  for (const StoryAudioEventInfo& info : infos_) {
    // Skipped before the cache is touched, so an entry without a clip does not use up its event
    // kind.
    if (info.clip.empty()) continue;
    // One sound to an event kind; the rest of the list is not registered.
    if (!eventCache_.emplace(info.playOnEvent, &info).second) break;
    // The listener keeps a reference into `infos_`, so that vector must not grow or be reassigned
    // after this.
    EventCenter::AddListener(info.playOnEvent, this, [this, &info](const EventObj& event) {
      if (!GetNode().IsActive() || !Matches(info.id, event)) return;
      if (Playback source = SoundManager::PlaySound(info.clip, info.loop, info.delayTime)) sources_.push_back(source);
    });
  }
}

void StoryAudioEventTrigger::StopAll() {
  // The list is emptied as it is taken, so a second call, from `OnDestroy` after `OnDisable`,
  // finds nothing left to stop.
  for (const Playback& source : std::exchange(sources_, {})) {
    if (source.IsPlaying()) source.Stop();
  }
}

void StorySpineEventTrigger::Awake() {
  eventCache_.clear();
  for (const StorySpineEventInfo& info : infos_) {
    if (info.animationName.empty() && info.animationJointName.empty()) continue;
    if (!eventCache_.emplace(info.playOnEvent, &info).second) break;
    EventCenter::AddListener(info.playOnEvent, this, [this, &info](const EventObj& event) {
      if (!Matches(info.id, event)) return;
      Timer::After(this, info.delayTime, [this, &info] { Play(info); });
    });
  }
}

void StorySpineEventTrigger::Play(const StorySpineEventInfo& info) {
  Node& node = GetNode();
  Animator& animator = node.GetOrAdd<Animator>();
  const auto play = [&node, &animator](const std::string& name, bool loop, Action then) {
    // A clip that already runs looped is not started again.
    if (loop && animator.Current(name).IsPlaying()) {
      if (then) then();
      return;
    }
    const Tween clip = PlayClip(node, name, std::move(then));
    if (loop) clip.SetLoops(-1);
  };
  // With one name given, that clip plays alone with its own loop flag; the joint clip uses
  // `JointLoop`.
  if (info.animationJointName.empty()) return play(info.animationName, info.loop, {});
  if (info.animationName.empty()) return play(info.animationJointName, info.JointLoop, {});
  animator.StopAll();
  // `play` is copied into the follow-up, which can run after this method has returned.
  play(info.animationName, info.loop, [play, &info] { play(info.animationJointName, info.JointLoop, {}); });
}
