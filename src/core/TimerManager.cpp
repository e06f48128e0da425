/*
 * Drives named and delayed operations from the frame loop. Each operation belongs to a phase:
 * `Update` runs the frame phase on every call, the step phase about once a second, and the new-day
 * phase after a step that finds a later date. The public methods put operations in one shared
 * list, and `Run` advances those of a phase whose owner is alive, then clears out the spent and
 * the ownerless.
 */
#include "core/TimerManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/Logging.h"
#include "core/Tools.h"

namespace {

constexpr Seconds kTimeStep = 1s;

/// Takes a copy of the callback, which may restart its own operation while it runs.
template <class Callback, class... Args>
void Call(Callback callback, const Args&... args) {
  if (callback) callback(args...);
}

}  // namespace

struct TimerManager::Operation {
  explicit Operation(Phase phase) : phase(phase) {}
  virtual ~Operation() = default;
  virtual void Advance(Seconds delta) = 0;

  Phase phase;
  OwnerRef owner;
  /// Delayed calls have none.
  std::optional<std::string> name;
  Action onComplete;
  // Set by an operation that is finished for good; `Run` drops it after the round. Completed
  // countdowns do not set it and keep their name.
  bool spent = false;
};

struct TimerManager::TimeCountdown : Operation {
  TimeCountdown() : Operation(Phase::Step) {}

  void Advance(Seconds) override {
    // From 2, the steps give the texts for 1 and 0, and the third step completes. Later steps go
    // on sending the text for 0 until the countdown is removed.
    if (remaining > 0) {
      --remaining;
    } else if (!completed) {
      Complete();
    }
    // Completing may have ended the owner, so it is checked again before the text goes out.
    if (owner.IsAlive()) Call(onUpdateText, Tools::UniversalSecondsToTimeStr(remaining));
  }

  void Complete() {
    // Set before the callback, which may restart this countdown and clear the flag; setting it
    // afterwards would undo the restart.
    completed = true;
    Call(onComplete);
  }

  int64_t remaining = 0;
  bool completed = false;
  TextCallback onUpdateText;
};

struct TimerManager::GameTimeCountDown : Operation {
  GameTimeCountDown() : Operation(Phase::Step) {}

  void Advance(Seconds step) override {
    if (completed) return;
    // One that began with no time left completes at its first step, without an update.
    if (leftTime > 0) {
      leftTime -= step.count();
      // The value can fall below zero: 2.5 gives 1.5, 0.5 and -0.5, and completes in that last
      // step.
      Call(onUpdate, leftTime);
    }
    // Read again after `onUpdate`, which may have restarted the countdown or ended its owner.
    if (leftTime <= 0 && owner.IsAlive()) {
      completed = true;
      Call(onComplete);
    }
  }

  float leftTime = 0;
  bool completed = false;
  SecondsCallback onUpdate;
};

struct TimerManager::TimeIntervalDetector : Operation {
  TimeIntervalDetector() : Operation(Phase::Frame) {}

  void Advance(Seconds delta) override {
    // The call comes on the frame after the interval is full, and that frame's time is not
    // counted. With an interval of 1 s and frames of 0.5 s, every third frame calls.
    if (elapsed < interval) {
      elapsed += delta;
      return;
    }
    elapsed = 0s;
    Call(onComplete);
  }

  Seconds interval{0};
  Seconds elapsed{0};
};

struct TimerManager::TimeDelayCall : TimeIntervalDetector {
  void Advance(Seconds delta) override {
    // Must be read before the base class runs, since that sets `elapsed` back to zero when it
    // calls.
    spent = elapsed >= interval;
    TimeIntervalDetector::Advance(delta);
  }
};

struct TimerManager::TimeCrossNativeDay : Operation {
  TimeCrossNativeDay() : Operation(Phase::NewDay) {}

  void Advance(Seconds) override { Call(onComplete); }
};

TimerManager::TimerManager() = default;
TimerManager::~TimerManager() = default;

// An operation whose owner is gone does not count, so its name is free at once, even before `Run`
// erases it. Delayed calls have no name and never match.
TimerManager::Operation* TimerManager::Find(const std::string& name) const {
  const auto found = std::ranges::find_if(
      operations_, [&](const auto& operation) { return operation->name == name && operation->owner.IsAlive(); });
  return found == operations_.end() ? nullptr : found->get();
}

template <class Kind>
Kind& TimerManager::Add(OwnerRef owner, const std::optional<std::string>& name) {
  const auto operation = std::make_shared<Kind>();
  operation->owner = std::move(owner);
  operation->name = name;
  operations_.push_back(operation);
  // The list holds pointers, so this reference survives its growth, but not the removal of the
  // operation.
  return *operation;
}

template <class Kind>
Kind& TimerManager::FindOrAdd(OwnerRef owner, const std::string& name) {
  Operation* existing = Find(name);
  if (!existing) return Add<Kind>(std::move(owner), name);
  auto* sameKind = dynamic_cast<Kind*>(existing);
  // Names are shared by all kinds, and callers are about to set fields of `Kind`, so a live
  // operation of another kind cannot be reused.
  if (!sameKind) throw std::logic_error(fmt::format("The timer \"{}\" is of another kind", name));
  // A restart passes the countdown to the new owner and keeps its place in the order.
  sameKind->owner = std::move(owner);
  return *sameKind;
}

void TimerManager::Init() { loginDateTime_ = DateTime::Today(); }

void TimerManager::Update(Seconds delta) {
  Run(Phase::Frame, delta);
  sinceStep_ += delta;
  if (sinceStep_ < kTimeStep) return;

  // The excess is dropped and a long frame makes one step only: frames of 0.4 s step at 1.2 s, and
  // a frame of 5 s counts as one second.
  sinceStep_ = 0s;
  OnCountDown();
  // Only a later date counts, so setting the clock back calls nobody.
  if (const DateTime today = DateTime::Today(); today > loginDateTime_) {
    Run(Phase::NewDay, kTimeStep);
    loginDateTime_ = today;
  }
}

void TimerManager::OnCountDown() { Run(Phase::Step, kTimeStep); }

void TimerManager::AddCoundDownListener(OwnerRef owner, const std::string& eventName, int64_t endTimestamp,
                                        TextCallback onUpdateText, Action onComplete) {
  auto& countdown = FindOrAdd<TimeCountdown>(std::move(owner), eventName);
  countdown.onUpdateText = std::move(onUpdateText);
  countdown.onComplete = std::move(onComplete);
  countdown.remaining = std::max<int64_t>(endTimestamp - Tools::GetCurrentTimeUnix(), 0);
  countdown.completed = false;
  // Comes last, with all fields set, because the callback runs inside this call and may restart or
  // remove the countdown.
  if (countdown.remaining == 0) countdown.Complete();
}

int64_t TimerManager::RemainingTime(const std::string& eventName) const {
  // A name held by another kind fails the cast and is reported like a missing one.
  if (const auto* countdown = dynamic_cast<TimeCountdown*>(Find(eventName))) return countdown->remaining;
  Logging::Error("Please check this countdown register! EventName:{}", eventName);
  return 0;
}

void TimerManager::AddGameCountDownListener(OwnerRef owner, const std::string& eventName, float leftTime,
                                            SecondsCallback onUpdate, Action onComplete) {
  auto& countdown = FindOrAdd<GameTimeCountDown>(std::move(owner), eventName);
  countdown.leftTime = leftTime;
  countdown.completed = false;
  countdown.onUpdate = std::move(onUpdate);
  countdown.onComplete = std::move(onComplete);
}

void TimerManager::AddIntervalDetectorListener(OwnerRef owner, const std::string& eventName, Seconds interval,
                                               Action callback) {
  if (Find(eventName)) return;
  auto& detector = Add<TimeIntervalDetector>(std::move(owner), eventName);
  detector.interval = interval;
  detector.onComplete = std::move(callback);
}

void TimerManager::AddCrossNatureDayListener(OwnerRef owner, const std::string& eventName, Action callback) {
  if (!Find(eventName)) Add<TimeCrossNativeDay>(std::move(owner), eventName).onComplete = std::move(callback);
}

void TimerManager::AddDelayedCall(OwnerRef owner, Seconds delay, Action callback) {
  auto& call = Add<TimeDelayCall>(std::move(owner), std::nullopt);
  call.interval = delay;
  call.onComplete = std::move(callback);
}

void TimerManager::Remove(const std::string& name) {
  std::erase_if(operations_, [&](const auto& operation) { return operation->name == name; });
}

void TimerManager::Run(Phase phase, Seconds delta) {
  // Works on a copy of the list, as callbacks may change the original. The copied pointers also
  // keep an operation alive if it is removed while it runs; one removed earlier in the round still
  // gets its turn.
  for (const auto& operation : std::vector(operations_)) {
    // Checked right before each turn, since an earlier callback may have ended this owner.
    if (operation->phase != phase || !operation->owner.IsAlive()) continue;
    Guarded("TimerManager", [&] { operation->Advance(delta); });
  }
  std::erase_if(operations_, [](const auto& operation) { return operation->spent || !operation->owner.IsAlive(); });
}
