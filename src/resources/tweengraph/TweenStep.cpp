/*
 * Builds the tween for one step of a graph. Build registers the step as a reader of its
 * properties, finds the node, lets BuildKind choose the method for the kind and then applies the
 * options that kinds share, such as loops and easing. Some kinds give a single tween that changes
 * a value; the others give a sequence that waits out the delay and then acts. A kind that lacks
 * what it needs goes through Refuse, whose reason the parser logs.
 */
#include "resources/tweengraph/TweenStep.h"

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Particles.h"
#include "platform/Random.h"
#include "resources/tweengraph/PathInfo.h"

namespace {

// The length of each tween in a Prepare step.
constexpr Seconds kAtOnce{0.0001f};
constexpr int kDefaultVibrato = 10;
// Samples for each Bezier segment when EvenPath measures a path.
constexpr int kPathResolution = 10;

// Files store the mode as a number, so the order is part of their format. The same holds for
// SwingType.
enum class RotateMode { Shortest, Full, WorldAdd, LocalAdd };
/// What a shake or a punch acts on.
enum class SwingType { Position, Rotation, Scale };

// Treats the active flag as a number from 0 to 1, so that it can be joined to a sequence and
// rewound like other tweens. The node is active only within 0.001 of 1: turning on happens at the
// end, turning off as soon as the value has left 1.
Tween DOActive(Node& node, bool active, Seconds duration) {
  const auto get = [&node] { return node.IsActive() ? 1.0f : 0.0f; };
  const auto set = [&node](float value) { node.SetActive(std::abs(value - 1) < 0.001f); };
  return Tween::To(&node, get, set, active ? 1.0f : 0.0f, duration);
}

Tween RotateShortestWay(Node& node, float degrees, Seconds duration) {
  // std::remainder brings the turn into -180 to 180 degrees. From 350 to 10 the difference is
  // -340, which becomes 20, so the tween runs to 370 rather than back through 180.
  return Tween::Rotate(node, node.Rotation() + std::remainder(degrees - node.Rotation(), 360.0f), duration);
}

float AsNumber(const TweenValue& value) {
  if (const bool* flag = std::get_if<bool>(&value)) return *flag ? 1 : 0;
  if (const int* whole = std::get_if<int>(&value)) return static_cast<float>(*whole);
  return std::get<float>(value);
}

/// A chain of cubic segments that is travelled at an even speed.
class EvenPath {
 public:
  /// `waypoints` holds each segment's end and then its two controls.
  EvenPath(Vec2 start, const std::vector<Vec2>& waypoints) {
    for (size_t i = 0; i < waypoints.size(); i += 3) {
      segments_.push_back({start, waypoints[i + 1], waypoints[i + 2], waypoints[i]});
      start = waypoints[i];
    }
    // Each entry adds one chord, so two segments give 20 samples and 21 lengths, the first being
    // 0.
    for (size_t i = 1; i <= segments_.size() * kPathResolution; ++i) {
      lengths_.push_back(lengths_.back() + Distance(AtSample(i - 1.0f), AtSample(static_cast<float>(i))));
    }
  }

  Vec2 At(float progress) const {
    const float length = Clamp01(progress) * lengths_.back();
    // Finds the first sample beyond the wanted length, so `*next` is greater than `*previous` and
    // the division below is never by zero. With lengths 0, 1 and 3, a progress of 0.5 asks for 1.5
    // and gives sample 1 + 0.5 / 2 = 1.25.
    const auto next = std::ranges::upper_bound(lengths_, length);
    // At full progress no sample lies beyond, and the exact end point is returned. The path must
    // have at least one segment, which PathToTarget checks.
    if (next == lengths_.end()) return segments_.back().back();
    const auto previous = next - 1;
    return AtSample(static_cast<float>(previous - lengths_.begin()) + (length - *previous) / (*next - *previous));
  }

 private:
  Vec2 AtSample(float sample) const {
    const float t = sample / kPathResolution;
    // Sample 13 gives t = 1.3, which is segment 1 at 0.3. The limit is for the very last sample:
    // with two segments, 20 gives t = 2 and has to be segment 1 at its end.
    const size_t segment = std::min(static_cast<size_t>(t), segments_.size() - 1);
    return BezierPoint(segments_[segment], t - static_cast<float>(segment));
  }

  std::vector<std::vector<Vec2>> segments_;
  /// Of the path up to each sample.
  std::vector<float> lengths_{0};
};

// Vibrato is a rate per second: 10 over 0.25 seconds gives 2.5, cut to 2. The minimum of 2 leaves
// at least one displacement, as callers make one fewer than the count.
int SwingCount(int vibrato, Seconds duration) { return std::max(static_cast<int>(vibrato * duration.count()), 2); }

/// Leads the node from where it rests through `displacements` and back. A rotation takes their x as degrees.
std::optional<Tween> Swing(Node& node, SwingType type, std::vector<Vec2> displacements, Seconds duration) {
  std::function<void(Vec2)> apply;
  switch (type) {
    case SwingType::Position:
      // The rest value is captured when the tween is built, and each update sets rest plus
      // displacement, so errors do not add up over the run.
      apply = [&node, rest = node.Offset()](Vec2 by) { node.SetOffset(rest + by); };
      break;
    case SwingType::Rotation:
      apply = [&node, rest = node.Rotation()](Vec2 by) { node.SetRotation(rest + by.x); };
      break;
    case SwingType::Scale:
      apply = [&node, rest = node.Scale()](Vec2 by) { node.SetScale(rest + by); };
      break;
  }
  // The type is a number from the file. One outside the enum leaves `apply` empty; the step then
  // yields no tween and its children start at once.
  if (!apply) return std::nullopt;
  displacements.insert(displacements.begin(), Vec2{});
  displacements.emplace_back();
  // At t = 1 the displacement is exactly zero instead of a computed point, so the node ends
  // precisely where it rested.
  const auto follow = [=](float t) { apply(t < 1 ? CatmullRomPoint(displacements, Clamp01(t)) : Vec2{}); };
  return Tween::Number(&node, 0, 1, duration, follow).SetEase(Ease::Linear);
}

namespace SortingLayerHelper {

bool CheckSortingLayerExist(std::string_view name) {
  // Turns the name into a layer and back; it exists only if the same name returns.
  return Scene::SortingLayerName(Scene::SortingLayer(name)) == name;
}

/// A lifted subtree takes presses only if it has asked to.
void SetSortingLayer(Node& node, std::string_view name, int orderInLayer, bool enableClick) {
  // Has to run before SetSorting, as it asks whether the node was lifted already. When a lifted
  // node is sorted again without a click request, its input setting is left alone.
  if (enableClick || !node.OwnSorting()) node.SetBlocksInput(enableClick);
  node.SetSorting(name, orderInLayer);
}

void RemoveSortingLayer(Node& node) {
  if (node.OwnSorting()) node.SetSorting(std::nullopt).SetBlocksInput(true);
}

}  // namespace SortingLayerHelper
}  // namespace

std::optional<Tween> TweenStep::Build() {
  // Also the fields that are only read later: the step goes stale when one of their properties changes.
  for (const auto* fields : {&reference_.fields, &reference_.parameters, &reference_.triggers}) {
    // The values are dropped; only the registration in the parser matters here.
    for (const auto& [name, field] : *fields) parser_.Bind(reference_, field);
  }
  // Tested before the node is looked up, so a step that wrongly asks for From throws even without
  // a target.
  if (IsFrom() && IsSequence()) throw std::invalid_argument("only a single tween can play From");

  Node* subject = GetNode("Target");
  const bool isDelay = reference_.kind == TweenKind::Delay;
  // A delay needs no node, and its sequence is owned by the parser instead.
  if (!subject && !isDelay) return Refuse("动画作用对象为空，检查tween target是否设值");
  const Result tween = isDelay ? Timeline(&parser_) : BuildKind(*subject);
  if (!tween) return std::nullopt;

  // Sequences already begin with the delay as an interval, from Timeline, and must not wait for it
  // twice.
  if (!IsSequence()) tween->SetDelay(Seconds(Get<float>("Delay")));
  tween->SetLoops(Get("Loop", 1), static_cast<LoopType>(Get<int>("LoopType")));
  if (Get("Relative", false)) tween->SetRelative();
  if (IsFrom()) tween->From();
  // Applied last, so that a curve in the file replaces the linear easing that Swing sets.
  if (const auto curve = Find<Easing>("Curve"); curve && tween->Duration() > 0s) tween->SetEase(*curve);
  return tween;
}

// These are the kinds whose methods start from Timeline. A new kind built that way must be added,
// or its delay is applied twice and From is let through.
bool TweenStep::IsSequence() const {
  constexpr TweenKind kSequences[] = {TweenKind::Prepare,   TweenKind::Spine,        TweenKind::ParticleSystem,
                                      TweenKind::Animation, TweenKind::SortingLayer, TweenKind::Delay};
  return std::ranges::count(kSequences, reference_.kind) > 0;
}

TweenStep::Result TweenStep::Refuse(std::string reason) {
  // Leaves the reason for ParseTweenFlowNode to log and returns no tween, so a method can refuse
  // in one return statement.
  errorReason_ = std::move(reason);
  return std::nullopt;
}

TweenStep::Result TweenStep::BuildKind(Node& subject) {
  switch (reference_.kind) {
    case TweenKind::Prepare:
      return Prepare(subject);
    case TweenKind::Spine:
      return Spine(subject);
    case TweenKind::ParticleSystem:
      return ParticleSystem(subject);
    case TweenKind::Animation:
      return Animation(subject);
    case TweenKind::Fade:
      return Tween::Fade(subject, Get<float>("TargetValue"), Duration());
    case TweenKind::Move:
      return Tween::Move(subject, Get<Vec2>("TargetValue"), Duration());
    case TweenKind::MoveToTarget:
      return MoveToTarget(subject);
    case TweenKind::PathToTarget:
      return PathToTarget(subject);
    case TweenKind::Rotation:
      return Rotation(subject);
    case TweenKind::Scale:
      return Tween::Scale(subject, Get<Vec2>("TargetValue"), Duration());
    case TweenKind::SortingLayer:
      return SortingLayer(subject);
    case TweenKind::Shake:
      return Shake(subject);
    case TweenKind::Punch:
      return Punch(subject);
    case TweenKind::Delay:
      break;
  }
  return std::nullopt;
}

Tween TweenStep::Timeline(OwnerRef owner) const {
  return Tween::Sequence(std::move(owner)).AppendInterval(Seconds(Get<float>("Delay")));
}

Tween TweenStep::Later(Node& subject, std::function<void(const TweenStep&, Node&)> action) const {
  // Copies the step, because the original is a local of ParseTweenFlowNode and is gone when the
  // callback runs. The copy still refers to the parser, hence the check that it is alive. Fields
  // read inside `action` have the values of that moment, not those of the build.
  return Timeline(&subject).AppendCallback([step = *this, parser = OwnerRef(&parser_), &subject, action] {
    if (parser.IsAlive()) action(step, subject);
  });
}

Tween TweenStep::Prepare(Node& subject) const {
  const Tween state = Timeline(&subject);
  // Only what the file sets is touched. Tweens are used even for an immediate change so that
  // Rewind can undo it.
  if (const auto active = Find<bool>("Active")) state.Join(DOActive(subject, *active, kAtOnce));
  if (const auto position = Find<Vec2>("Position")) state.Join(Tween::Move(subject, *position, kAtOnce));
  if (const auto degrees = Find<float>("Rotation")) state.Join(RotateShortestWay(subject, *degrees, kAtOnce));
  if (const auto scale = Find<Vec2>("Scale")) state.Join(Tween::Scale(subject, *scale, kAtOnce));
  if (const auto alpha = Find<float>("Alpha")) state.Join(Tween::Fade(subject, *alpha, kAtOnce));
  return state;
}

TweenStep::Result TweenStep::Spine(Node& subject) {
  if (!subject.Get<Animator>()) return Refuse(subject.Name() + " SkeletonGraphic组件未找到但必须");
  return Later(subject, [](const TweenStep& step, Node& node) {
    node.GetOrAdd<Animator>().StopAll();
    // The clip is a tween of its own, outside the sequence. The step completes once the clip has
    // been started, so its children do not wait for the clip to end.
    const Tween clip = PlayClip(node, step.Get<std::string>("Animation"));
    if (step.Get("AnimationLoop", false)) clip.SetLoops(-1);
  });
}

TweenStep::Result TweenStep::ParticleSystem(Node& subject) {
  const std::vector<Particles*> found = subject.GetInChildren<Particles>();
  if (found.empty()) return Refuse(subject.Name() + " ParticleSystem未找到但必须");
  // The systems are gathered when the step is built. Those destroyed during the delay are skipped,
  // and ones added meanwhile are not played.
  return Timeline(&subject).AppendCallback([systems = std::vector<Weak<Particles>>(found.begin(), found.end())] {
    for (const auto& system : systems) {
      if (system) system->Play();
    }
  });
}

TweenStep::Result TweenStep::Animation(Node& subject) {
  if (!subject.Get<Animator>()) return Refuse(subject.Name() + " Animator未找到但必须");
  std::vector<std::string> triggers;
  // Triggers are chosen at build time, whereas parameters and "Enable" are read in the callback: a
  // property set during the delay affects only those two.
  for (const auto& [name, field] : reference_.triggers) {
    if (std::get<bool>(parser_.Bind(reference_, field))) triggers.push_back(name);
  }
  return Later(subject, [triggers](const TweenStep& step, Node& node) {
    auto& animator = node.GetOrAdd<Animator>();
    if (const auto enable = step.Find<bool>("Enable")) animator.SetEnabled(*enable);
    for (const auto& [name, field] : step.reference_.parameters) {
      animator.SetParameter(name, AsNumber(step.parser_.Bind(step.reference_, field)));
    }
    // A disabled animator is stopped and its triggers are ignored, though its parameters have been
    // set.
    if (!animator.IsEnabled()) return animator.StopAll();
    for (const std::string& trigger : triggers) animator.Play(trigger);
  });
}

TweenStep::Result TweenStep::MoveToTarget(Node& subject) {
  const Node* destination = parser_.Resolve(Get<TweenNode>("TargetValue"));
  if (!destination) return Refuse("MoveToTarget目标点未设置但必须");
  const Vec2 end = subject.Parent()->ToLocal(destination->WorldPosition());
  // Move takes the node's Position, while `end` is a local position, so the difference between the
  // two is added. With Position 4, LocalPosition 10 and a destination at 30, the move goes to 24.
  // The destination is read once and not followed.
  return Tween::Move(subject, subject.Position() + end - subject.LocalPosition(), Duration());
}

TweenStep::Result TweenStep::PathToTarget(Node& subject) {
  Node* holder = GetNode("Path");
  PathCreator* creator = holder ? holder->Get<PathCreator>() : nullptr;
  if (!creator || creator->pathInfo.NumSegments() == 0) return Refuse("PathToTarget路径信息PathCreator未设置但必须");
  const Node* destination = parser_.Resolve(Get<TweenNode>("TargetValue"));
  if (!destination) return Refuse("PathToTarget目标点未设置但必须");

  PathInfo& info = creator->pathInfo;
  // Writes to the PathCreator's own path, so the fitted ends remain there for the next step that
  // uses it. MovePoint takes the neighbouring controls along, which keeps the shape near the ends.
  info.MovePoint(0, subject.WorldPosition());
  info.MovePoint(info.NumPoints() - 1, destination->WorldPosition());
  const EvenPath path(subject.LocalPosition(), info.GetCubicBizerPath(subject));
  // The path is captured by value, so the holder may change or go away while the tween runs.
  return Tween::Number(&subject, 0, 1, Duration(), [&subject, path](float t) { subject.SetLocalPosition(path.At(t)); });
}

Tween TweenStep::Rotation(Node& subject) const {
  const auto mode = static_cast<RotateMode>(Get<int>("RotateMode"));
  const float degrees = Get<float>("TargetValue");
  // With Relative the number is an amount to turn, not an orientation, so there is no shortest way
  // to look for.
  if (mode == RotateMode::Shortest && !Get("Relative", false)) return RotateShortestWay(subject, degrees, Duration());
  const Tween turn = Tween::Rotate(subject, degrees, Duration());
  return mode == RotateMode::WorldAdd || mode == RotateMode::LocalAdd ? turn.SetRelative() : turn;
}

Tween TweenStep::SortingLayer(Node& subject) const {
  return Later(subject, [](const TweenStep& step, Node& node) {
    const auto layer = step.Get<std::string>("SortingLayer");
    // A name that is no layer takes the node's own sorting away again, which makes such a step the
    // way to undo a lift.
    if (!SortingLayerHelper::CheckSortingLayerExist(layer)) return SortingLayerHelper::RemoveSortingLayer(node);
    SortingLayerHelper::SetSortingLayer(node, layer, step.Get<int>("OrderInLayer"), step.Get("Click", false));
  });
}

TweenStep::Result TweenStep::Shake(Node& subject) const {
  // Shakes built in the same frame with the same settings move alike.
  RandomSource chance(Time::FrameCount());  // Its own stream, so that a shake does not change what the game draws.
  const int count = SwingCount(Get("Vibrato", kDefaultVibrato), Duration());
  const float randomness = Get("Randomness", 90.0f);
  std::vector<Vec2> displacements;
  float angle = 0;
  for (int i = 0; i < count - 1; ++i) {
    // With a count of 5 the four displacements are scaled by 1, 0.8, 0.6 and 0.4. Swing adds a
    // zero at each end, which makes five stretches in all.
    const float share = Get("FadeOut", true) ? 1 - static_cast<float>(i) / count : 1;
    displacements.push_back(Vec2::FromAngle(angle) * Get<Vec2>("ShakeValue") * share);
    // Turns about half a circle each time, give or take `randomness`. With 0, every swing goes
    // straight opposite to the one before.
    angle += 180 + chance.Range(-randomness, randomness);
  }
  return Swing(subject, static_cast<SwingType>(Get<int>("ShakeType")), std::move(displacements), Duration());
}

TweenStep::Result TweenStep::Punch(Node& subject) const {
  const int count = SwingCount(Get("Vibrato", kDefaultVibrato), Duration());
  std::vector<Vec2> displacements;
  for (int i = 0; i < count - 1; ++i) {
    // Even swings go the full way and odd ones go back by the elasticity. With a count of 5 and
    // elasticity 0.5, the factors are 1, -0.4, 0.6 and -0.2; with elasticity 0 the node never
    // passes its rest on the far side.
    const float direction = i % 2 == 0 ? 1 : -Clamp01(Get("Elasticity", 1.0f));
    displacements.push_back(Get<Vec2>("PunchValue") * (direction * (1 - static_cast<float>(i) / count)));
  }
  return Swing(subject, static_cast<SwingType>(Get<int>("PunchType")), std::move(displacements), Duration());
}
