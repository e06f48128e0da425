/*
 * Holds the running timers in one list and steps them from Timer::Update. The list owns the states
 * while handles hold weak references, so once a finished timer is erased its handle goes empty. A
 * cancelled or ownerless timer is no longer stepped, and is erased at the end of the pass.
 */
#include "engine/Timer.h"

#include "engine/Engine.h"

namespace engine {
namespace {

/// Sixty steps of 1/60 s do not add up to exactly one second in floats.
constexpr double kTolerance = 1e-4;

Signal<>& EndOfFrameCalls() {
  static auto& calls = *new Signal<>;
  return calls;
}

}  // namespace

struct Timer::State {
  OwnerRef owner;
  float duration = 0;
  Options options;
  std::function<bool()> condition;
  int64_t startFrame = Time::FrameCount();
  double start = 0;
  std::optional<double> pausedAt;
  bool done = false;

  double Now() const { return options.realTime ? Time::RealNow() : Time::Now(); }
  bool IsRunning() const { return !done && owner.IsAlive(); }

  void Step() {
    const double elapsed = Now() - start;
    if (options.onUpdate) options.onUpdate(std::min(static_cast<float>(elapsed), duration));
    // onUpdate may have cancelled the timer, so that is checked again. The condition is asked
    // last, once the duration is over, and again each frame until it holds.
    if (!IsRunning() || elapsed + kTolerance < duration || (condition && !condition())) return;
    // Settled before the call: a looped timer that ends 0.02 s late counts its next interval from
    // that late moment, and Cancel() inside onComplete still ends it.
    start = Now();
    done = !options.looped;
    if (options.onComplete) options.onComplete();
  }
};

std::vector<std::shared_ptr<Timer::State>>& Timer::Running() {
  static auto& timers = *new std::vector<std::shared_ptr<State>>;
  return timers;
}

Timer Timer::Register(OwnerRef owner, Seconds duration, Options options) {
  auto state = std::make_shared<State>();
  state->owner = std::move(owner);
  state->duration = duration.count();
  state->options = std::move(options);
  state->start = state->Now();
  Timer timer;
  timer.state_ = Running().emplace_back(std::move(state));
  return timer;
}

Timer Timer::After(OwnerRef owner, Seconds delay, Action action) {
  return Register(std::move(owner), delay, {.onComplete = std::move(action)});
}

Timer Timer::Every(OwnerRef owner, Seconds interval, Action action) {
  return Register(std::move(owner), interval, {.onComplete = std::move(action), .looped = true});
}

Timer Timer::NextFrame(OwnerRef owner, Action action) { return After(std::move(owner), Seconds(0), std::move(action)); }

Timer Timer::When(OwnerRef owner, std::function<bool()> condition, Action action) {
  Timer timer = NextFrame(std::move(owner), std::move(action));
  // Set in time, since a new timer is not stepped before the next frame.
  timer.state_.lock()->condition = std::move(condition);
  return timer;
}

void Timer::EndOfFrame(OwnerRef owner, Action action) { EndOfFrameCalls().Add(std::move(owner), std::move(action)); }

void Timer::Cancel() {
  if (auto state = state_.lock()) state->done = true;
}

void Timer::Pause() {
  if (auto state = state_.lock(); state && !state->pausedAt) state->pausedAt = state->Now();
}

void Timer::Resume() {
  if (auto state = state_.lock(); state && state->pausedAt) {
    // Moves the start by the time spent paused: started at 10, paused at 12 and resumed at 20, it
    // now starts at 18, with 2 s elapsed.
    state->start += state->Now() - *std::exchange(state->pausedAt, std::nullopt);
  }
}

bool Timer::IsRunning() const {
  const auto state = state_.lock();
  return state && state->IsRunning();
}

void Timer::Update() {
  auto& timers = Running();
  // Callbacks may append timers and so move the vector's storage; the index and the count taken
  // beforehand keep the loop valid, and the states themselves stay put on the heap.
  for (size_t i = 0, count = timers.size(); i < count; ++i) {
    State& timer = *timers[i];
    if (!timer.IsRunning() || timer.pausedAt || timer.startFrame == Time::FrameCount()) continue;
    Guarded("timer", [&] { timer.Step(); });
  }
  std::erase_if(timers, [](const auto& timer) { return !timer->IsRunning(); });
}

void Timer::RunEndOfFrame() { EndOfFrameCalls().CallAndClear(); }

}  // namespace engine
