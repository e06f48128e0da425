/*
 * Turns named builders into running tweens. Every play goes through Begin, which stops what runs
 * on the clip's track, lets the builder fill a fresh sequence and keeps that as the clip's current
 * tween. Speed changes, stops and queries then work on that kept handle.
 */
#include "engine/anim/Animator.h"

namespace engine {

void Animator::Add(std::string name, Builder builder, int track) {
  Clip& clip = clips_[std::move(name)];
  clip.builder = std::move(builder);
  clip.track = track;
}

std::vector<std::string> Animator::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, clip] : clips_) names.push_back(name);
  return names;
}

Tween Animator::Play(std::string_view name, Action onEnd) { return Begin(name, std::move(onEnd), false); }

Tween Animator::PlayBackwards(std::string_view name, Action onEnd) { return Begin(name, std::move(onEnd), true); }

Tween Animator::Begin(std::string_view name, Action onEnd, bool backwards) {
  const auto found = clips_.find(name);
  if (found == clips_.end()) {
    Log::Error("{} has no clip \"{}\"", GetNode().Path(), name);
    if (onEnd) onEnd();
    return {};
  }
  Clip& clip = found->second;
  OnClipStart(found->first);
  for (const auto& [otherName, other] : clips_) {
    if (other.track == clip.track) other.current.Kill();
  }
  const Tween play = clip.current = Tween::Sequence(this).SetTimeScale(speed_);
  if (backwards) {
    // Plays a paused copy through a number running down from its length. In a 0.5 s clip, 0.1 s
    // into the play shows the pose at 0.4 s. Goto is silent, so the clip's events stay quiet.
    const Tween forwards = Tween::Sequence(this);
    clip.builder(forwards);
    const Seconds length = forwards.Duration();
    forwards.Goto(length);
    const auto pose = [forwards](float time) { forwards.Goto(Seconds(time)); };
    play.Append(Tween::Number(this, length.count(), 0, length, pose).SetEase(Ease::Linear));
  } else {
    clip.builder(play);
  }
  // Refers to the map's own key, since the caller's view of the name may be gone by the end.
  // OnClipEnd fires before onEnd.
  return play.OnComplete([this, &ended = found->first] { OnClipEnd(ended); }).OnComplete(std::move(onEnd));
}

Tween Animator::Loop(std::string_view name) { return Begin(name, {}, false).SetLoops(-1); }

void Animator::SetSpeed(float speed) {
  speed_ = speed;
  for (const auto& [name, clip] : clips_) clip.current.SetTimeScale(speed);
}

Tween Animator::Current(std::string_view name) const {
  const auto found = clips_.find(name);
  return found == clips_.end() ? Tween{} : found->second.current;
}

Seconds Animator::Length(std::string_view name) const {
  const auto found = clips_.find(name);
  if (found == clips_.end()) return {};
  const Tween trial = Tween::Sequence(this);
  found->second.builder(trial);
  // Killed before any frame can run it. The builder itself does run, at each call.
  trial.Kill();
  return trial.Duration();
}

void Animator::PoseAtStart(std::string_view name) { Play(name).Rewind(); }

void Animator::PoseAtEnd(std::string_view name) {
  const Tween clip = Play(name);
  clip.Goto(clip.Duration());
}

void Animator::StopAll() {
  for (const auto& [name, clip] : clips_) clip.current.Kill();
}

}  // namespace engine
