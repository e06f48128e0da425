/*
 * Moves values over time, alone or arranged in sequences. A Tween is a light handle on a shared
 * State, and the running states sit in one list. UpdateAll advances the outermost ones through
 * Seek, which settles delay and loops, and Sample, which sets the property and seeks the nested
 * steps in turn. PoseNew shows starting values before a tween first moves. Callbacks may start or
 * kill tweens at any point, so loops go by index and liveness is checked again after them.
 */
#include "engine/anim/Tween.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// The length of an endless tween, which no time reaches, so Seek never finds it at its end.
constexpr float kForever = std::numeric_limits<float>::infinity();
/// Frame steps do not add up exactly; this keeps a tween from running one frame over.
constexpr float kTolerance = 1e-4f;

}  // namespace

/// Either one property (`set` is there) or a timeline of `steps`. A step with neither is a plain callback.
struct Tween::State {
  // `at` counts from the start of one loop of the sequence. Insert keeps the steps sorted by it.
  struct Step {
    float at;
    std::shared_ptr<State> tween;
  };

  OwnerRef owner;
  float duration = 0, delay = 0, timeScale = 1;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Easing easing = Ease::Linear;
  std::vector<Action> onStart, onUpdate, onComplete;

  std::function<Value()> get;
  std::function<void(Value)> set;
  std::optional<Value> start;
  Value end;
  bool reversed = false, relative = false;

  std::vector<Step> steps;
  // Where the latest Append began, and so where Join puts its tween.
  float lastAppendAt = 0;

  // Seconds played, with the delay and all loops included; `loop` is the index of the loop last
  // shown.
  float time = 0;
  int loop = 0;
  // UpdateAll passes over a tween during the frame that made it, so its first step comes a frame
  // later.
  int64_t startFrame = Time::FrameCount();
  bool posed = false, resolved = false, started = false, completed = false;
  // `nested` steps are driven by their sequence alone. `held` is kept apart from `paused`, so that
  // letting go does not resume a tween that was paused for itself.
  bool paused = false, killed = false, nested = false, held = false;

  bool IsLive() const { return !killed && owner.IsAlive(); }
  bool IsPlaying() const { return IsLive() && !paused && !completed; }
  // The delay counts once, not per loop: a delay of 0.5 with 3 loops of 1 s makes 3.5.
  float Length() const { return loops < 0 ? kForever : delay + duration * static_cast<float>(loops); }

  // Fixes both ends once, when first needed, so replays reuse them. Relative comes before
  // reversed: from 10 with a relative 5, the end is 15, and reversed it then runs from 15 to 10.
  void Resolve() {
    if (!set || std::exchange(resolved, true)) return;
    if (!start) start = get();
    if (relative) end = end.channels + start->channels;
    if (reversed) std::swap(*start, end);
  }

  void Pose() {
    if (!IsLive() || std::exchange(posed, true)) return;
    // Only a tween with a given start, or a reversed one, shows itself ahead. The others leave the
    // property alone until they begin, and read their start then.
    if (set && (start || reversed)) {
      Resolve();
      set(*start);
    }
    // Backwards, so that the earliest step on a property has the last word.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) step->tween->Pose();
  }

  /// Back to before the start, undoing the steps that have run.
  void Unwind() {
    if (!IsLive()) return;
    // Last to first, so that the earliest step on a property restores its value last.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) step->tween->Unwind();
    if (set && resolved) set(*start);
    time = 0;
    loop = 0;
    started = completed = false;
  }

  void Fire(const std::vector<Action>& callbacks, const State& root) {
    // Calls a copy, as a callback may add to this very list and move its contents. A kill, of this
    // tween or of the outermost one, stops the rest.
    for (size_t i = 0; i < callbacks.size() && IsLive() && root.IsLive(); ++i) Guarded("tween", Action(callbacks[i]));
  }

  /// Shows the pose at `local` seconds into one loop.
  void Sample(float local, bool notify, const State& root) {
    const float progress = easing(duration > 0 ? local / duration : 1);
    if (set) {
      Resolve();
      // Incremental loops carry on from one another: halfway through the third, the factor is 2.5.
      const float loopsDone = loopType == LoopType::Incremental ? static_cast<float>(loop) : 0;
      set(Lerp(start->channels, end.channels, loopsDone + progress));
    }
    // The steps go by the eased time, so an ease on a sequence bends the timing of everything in
    // it.
    const float at = progress * duration;
    // Time can run back, through Goto, a yoyo or an ease. Steps that now lie ahead are undone, to
    // start afresh when reached again.
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
      if (step->tween->started && at + kTolerance < step->at) step->tween->Unwind();
    }
    for (size_t i = 0; i < steps.size() && IsLive() && root.IsLive(); ++i) {
      // Each step gets its own time: at 0.5, a step placed at 0.3 is sought to 0.2. Its own time
      // scale plays no part.
      if (at + kTolerance >= steps[i].at) steps[i].tween->Seek(at - steps[i].at, notify, root);
    }
  }

  void Seek(float to, bool notify, const State& root) {
    const bool atEnd = to + kTolerance >= Length();
    // A finished step is sought again as its sequence goes on; this keeps it from completing
    // twice.
    if (!IsLive() || (completed && atEnd)) return;
    Pose();
    time = std::min(to, Length());
    if (!atEnd && to < delay) return;
    completed = atEnd;
    // Marked as started even when silent, so after a Goto onStart stays quiet until the tween is
    // unwound.
    if (!std::exchange(started, true) && notify) Fire(onStart, root);
    if (!IsLive()) return;

    // With a delay of 0.5 and a duration of 1, 2.7 falls in loop 2. At the very end the division
    // would give one loop too many, so the last index is used.
    const int now = atEnd || duration <= 0 ? std::max(loops - 1, 0) : static_cast<int>((to - delay) / duration);
    const auto directed = [&](int index, float local) {
      return loopType == LoopType::Yoyo && index % 2 == 1 ? duration - local : local;
    };
    // Finishes the loop being left, so that its last steps reach their ends and their callbacks
    // run. Except in a yoyo, the steps are then undone for the next round.
    if (now != loop && !steps.empty()) {
      Sample(directed(loop, duration), notify, root);
      if (loopType != LoopType::Yoyo) {
        for (auto step = steps.rbegin(); step != steps.rend(); ++step) step->tween->Unwind();
      }
    }
    loop = now;
    if (!IsLive()) return;
    Sample(directed(now, atEnd ? duration : to - delay - duration * static_cast<float>(now)), notify, root);

    if (notify) Fire(onUpdate, root);
    if (notify && atEnd) Fire(onComplete, root);
  }
};

// Never freed, so it can still be used while other statics are destroyed at exit.
std::vector<std::shared_ptr<Tween::State>>& Tween::Running() {
  static auto& tweens = *new std::vector<std::shared_ptr<State>>;
  return tweens;
}

// The list holds a share of the state, so a tween runs on even if the caller drops the handle.
Tween Tween::Start(OwnerRef owner) {
  Tween tween;
  tween.state_ = Running().emplace_back(std::make_shared<State>());
  tween.state_->owner = std::move(owner);
  return tween;
}

Tween Tween::Edit(const std::function<void(State&)>& change) const {
  const Tween self = *this;  // A callback may overwrite the handle that it was called through.
  if (self.state_) change(*self.state_);
  return self;
}

void Tween::UpdateAll() {
  auto& tweens = Running();
  // The count is taken first, so tweens started by callbacks wait for the next frame. Nothing is
  // erased until the loop is over, which keeps `tween` valid.
  for (size_t i = 0, count = tweens.size(); i < count; ++i) {
    State& tween = *tweens[i];
    if (tween.nested || tween.held || !tween.IsPlaying() || tween.startFrame == Time::FrameCount()) continue;
    if (!Guarded("tween", [&] { tween.Seek(tween.time + Time::Delta() * tween.timeScale, true, tween); }))
      tween.killed = true;
  }
  std::erase_if(tweens, [](const auto& tween) {
    // Paused with no handle outside the list: nobody could resume it.
    const bool abandoned = tween->paused && !tween->held && tween.use_count() == 1;
    return tween->nested || tween->completed || abandoned || !tween->IsLive();
  });
}

void Tween::PoseNew() {
  // The size is read anew each time, so tweens started by a setter here are posed as well.
  for (size_t i = 0; i < Running().size(); ++i) {
    if (State& tween = *Running()[i]; !tween.nested) Guarded("tween", [&] { tween.Pose(); });
  }
}

Tween Tween::To(OwnerRef owner, std::function<Value()> get, std::function<void(Value)> set, Value end,
                Seconds duration) {
  return Start(std::move(owner)).Edit([&](State& tween) {
    tween.get = std::move(get);
    tween.set = std::move(set);
    tween.end = end;
    tween.duration = std::max(duration.count(), 0.0f);
    tween.easing = Ease::OutQuad;
  });
}

Tween Tween::Number(OwnerRef owner, float from, float to, Seconds duration, std::function<void(float)> apply) {
  // `from` is given through the getter, not as a set start, so `apply` is not called before the
  // delay is over.
  return To(
      std::move(owner), [from] { return from; }, std::move(apply), to, duration);
}

namespace {

template <class T>
Tween Property(Node& node, T (Node::*get)() const, Node& (Node::*set)(T), Tween::Value end, Seconds duration) {
  // The node is also the owner. The captured reference is used only while the owner lives.
  return Tween::To(
      &node, [&node, get] { return (node.*get)(); }, [&node, set](Tween::Value value) { (node.*set)(value); }, end,
      duration);
}

}  // namespace

Tween Tween::Move(Node& node, Vec2 position, Seconds duration) {
  return Property(node, &Node::Position, &Node::SetPosition, position, duration);
}
Tween Tween::MoveWorld(Node& node, Vec2 world, Seconds duration) {
  return Property(node, &Node::WorldPosition, &Node::SetWorldPosition, world, duration);
}
Tween Tween::Shift(Node& node, Vec2 offset, Seconds duration) {
  return Property(node, &Node::Offset, &Node::SetOffset, offset, duration);
}
Tween Tween::Scale(Node& node, Value scale, Seconds duration) {
  return Property<Vec2>(node, &Node::Scale, &Node::SetScale, scale, duration);
}
Tween Tween::Rotate(Node& node, float degrees, Seconds duration) {
  return Property(node, &Node::Rotation, &Node::SetRotation, degrees, duration);
}
Tween Tween::Fade(Node& node, float alpha, Seconds duration) {
  return Property(node, &Node::Alpha, &Node::SetAlpha, alpha, duration);
}
Tween Tween::Tint(Node& node, Color color, Seconds duration) {
  return Property(node, &Node::GetColor, &Node::SetColor, color, duration);
}
Tween Tween::Flash(Node& node, float flash, Seconds duration) {
  return Property(node, &Node::Flash, &Node::SetFlash, flash, duration);
}
Tween Tween::Resize(Node& node, Vec2 size, Seconds duration) {
  return Property(node, &Node::Size, &Node::SetSize, size, duration);
}

Tween Tween::Path(Node& node, std::vector<Vec2> world, Seconds duration, PathType type) {
  return Number(&node, 0, 1, duration, [&node, points = std::move(world), type, begun = false](float t) mutable {
    // The path begins where the node is when first moved, not when the tween was made, and keeps
    // that point for replays.
    if (!std::exchange(begun, true)) points.insert(points.begin(), node.WorldPosition());
    node.SetWorldPosition(type == PathType::Bezier ? BezierPoint(points, t) : CatmullRomPoint(points, t));
  });
}

Tween Tween::Shake(Node& node, Vec2 strength, Seconds duration, int swings) {
  // The swing fades out to an offset of 0. With 2 swings and a strength of 8, `t` = 0.125 gives 8
  // * 1 * 0.875 = 7.
  const auto swing = [=, &node](float t) { node.SetOffset(strength * (std::sin(t * swings * 2 * kPi) * (1 - t))); };
  return Number(&node, 0, 1, duration, swing).SetEase(Ease::Linear);
}

Tween Tween::Punch(Node& node, float amount, Seconds duration, float rest) {
  constexpr float kPeak = 0.58f;  // Of the curve below, so that the swell reaches `amount`.
  const auto swell = [=, &node](float t) {
    // Swells in the first half, dips a little the other way in the second, and ends on `rest`.
    node.SetScale(rest + amount / kPeak * std::sin(t * 2 * kPi) * (1 - t) * (1 - t));
  };
  return Number(&node, 0, 1, duration, swell).SetEase(Ease::Linear);
}

Tween Tween::Sequence(OwnerRef owner) { return Start(std::move(owner)); }

Tween Tween::Insert(Seconds at, const Tween& tween) const {
  if (!tween.state_) return *this;
  return Edit([&](State& sequence) {
    State& step = *tween.state_;
    step.nested = true;
    // An endless step would make the sequence endless, so it plays once.
    step.loops = std::max(step.loops, 1);
    // Steps at the same time keep the order in which they were inserted.
    const auto place = std::ranges::upper_bound(sequence.steps, at.count(), {}, &State::Step::at);
    sequence.steps.insert(place, {at.count(), tween.state_});
    // The step's delay and loops are read now; set them before nesting, as later changes do not
    // lengthen the sequence.
    sequence.duration = std::max(sequence.duration, at.count() + step.Length());
  });
}

Tween Tween::Append(const Tween& tween) const {
  return Edit([](State& sequence) { sequence.lastAppendAt = sequence.duration; }).Join(tween);
}

Tween Tween::Join(const Tween& tween) const { return Insert(Seconds(state_ ? state_->lastAppendAt : 0), tween); }

Tween Tween::AppendInterval(Seconds interval) const {
  return Edit([&](State& sequence) {
    // A Join after an interval starts with the gap, not after it.
    sequence.lastAppendAt = sequence.duration;
    sequence.duration += interval.count();
  });
}

// The callback is the completion of a step with no length, so silent seeks pass it without a call.
Tween Tween::AppendCallback(Action callback) const { return Append(Start(nullptr).OnComplete(std::move(callback))); }

Tween Tween::InsertCallback(Seconds at, Action callback) const {
  return Insert(at, Start(nullptr).OnComplete(std::move(callback)));
}

Tween Tween::From(Value start) const {
  return Edit([&](State& tween) { tween.start = start; });
}
Tween Tween::From() const {
  return Edit([](State& tween) { tween.reversed = true; });
}
Tween Tween::SetRelative() const {
  return Edit([](State& tween) { tween.relative = true; });
}
Tween Tween::SetEase(Easing easing) const {
  return Edit([&](State& tween) { tween.easing = easing ? std::move(easing) : Ease::Linear; });
}
Tween Tween::SetDelay(Seconds delay) const {
  return Edit([&](State& tween) { tween.delay = std::max(delay.count(), 0.0f); });
}
Tween Tween::SetLoops(int count, LoopType type) const {
  return Edit([&](State& tween) {
    // Negative counts loop without end; 0 is taken as 1.
    tween.loops = count == 0 ? 1 : count;
    tween.loopType = type;
  });
}
Tween Tween::SetTimeScale(float scale) const {
  return Edit([&](State& tween) { tween.timeScale = std::max(scale, 0.0f); });
}
Tween Tween::OnStart(Action callback) const {
  return callback ? Edit([&](State& tween) { tween.onStart.push_back(std::move(callback)); }) : *this;
}
Tween Tween::OnUpdate(Action callback) const {
  return callback ? Edit([&](State& tween) { tween.onUpdate.push_back(std::move(callback)); }) : *this;
}
Tween Tween::OnComplete(Action callback) const {
  return callback ? Edit([&](State& tween) { tween.onComplete.push_back(std::move(callback)); }) : *this;
}

void Tween::Kill() const {
  // Only marks it: the pose stays as it is, onComplete does not run, and UpdateAll drops it later.
  Edit([](State& tween) { tween.killed = true; });
}

void Tween::Complete() const {
  Edit([](State& tween) {
    // An endless tween has no end to jump to and is left as it is.
    if (tween.loops >= 0) tween.Seek(tween.Length(), true, tween);
  });
}

void Tween::Rewind() const {
  Pause();
  Edit([](State& tween) {
    // Unwind restores only what has been resolved, so a tween not yet shown is posed first.
    tween.Pose();
    tween.Unwind();
  });
}

void Tween::Restart() const {
  Rewind();
  Play();
}

void Tween::Pause() const {
  Edit([](State& tween) { tween.paused = true; });
}

void Tween::Play() const {
  if (!state_) return;
  state_->paused = false;
  // UpdateAll drops finished tweens, so one played again must rejoin the list. It has to be
  // rewound first, as Restart does, or it still counts as completed.
  if (std::ranges::find(Running(), state_) == Running().end()) Running().push_back(state_);
}

void Tween::Goto(Seconds time) const {
  Pause();
  // Counts from the end of the delay, and runs no callbacks.
  Edit([&](State& tween) { tween.Seek(tween.delay + time.count(), false, tween); });
}

bool Tween::IsPlaying() const { return state_ && state_->IsPlaying(); }
Seconds Tween::Duration() const { return Seconds(state_ ? state_->duration : 0); }
int Tween::Loops() const { return state_ ? state_->loops : 0; }

void Tween::KillAll(const OwnerRef& owner, bool complete) {
  // Tweens started by the completion callbacks lie past the count and survive.
  for (size_t i = 0, count = Running().size(); i < count; ++i) {
    Tween tween;
    tween.state_ = Running()[i];
    if (tween.state_->nested || !(tween.state_->owner == owner)) continue;
    if (complete) tween.Complete();
    tween.Kill();
  }
}

void Tween::HoldAll(const OwnerRef& owner, bool held) {
  for (const auto& tween : Running()) {
    if (!tween->nested && tween->owner == owner) tween->held = held;
  }
}

bool Tween::AnyEnding() {
  // Endless loops do not count, nor do held or paused tweens.
  return std::ranges::any_of(Running(),
                             [](const auto& t) { return !t->nested && !t->held && t->IsPlaying() && t->loops >= 0; });
}

}  // namespace engine
