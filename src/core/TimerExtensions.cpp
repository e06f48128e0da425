/*
 * Builds counted repetitions on the engine's timer. `Register` puts the state of a repetition in
 * one shared object, which the optional delay and then the loop keep through their callbacks.
 */
#include "core/TimerExtensions.h"

#include <memory>

namespace TimerExtensions {
namespace {

struct Repetition {
  OwnerRef owner;
  int runCount;
  Seconds interval;
  RepeatedAction onAction;
  bool useRealTime;
  int runs = 0;
  Timer timer;
};

void Run(Repetition& repetition) {
  ++repetition.runs;
  if (repetition.onAction) repetition.onAction(repetition.runs, repetition.timer);
  // The check follows the action: with a count of 3, the third run still happens and then ends the
  // loop. A negative count never gets here to cancel.
  if (repetition.runCount >= 0 && repetition.runs >= repetition.runCount) repetition.timer.Cancel();
}

/// The loop starts ahead of the first run, so that this run can cancel it like any other.
void Begin(const std::shared_ptr<Repetition>& repetition) {
  const auto run = [repetition] { Run(*repetition); };
  repetition->timer = AttachTimer(repetition->owner, repetition->interval, run, {}, true, repetition->useRealTime);
  run();
}

}  // namespace

Timer AttachTimer(OwnerRef owner, Seconds duration, Action onComplete, std::function<void(float)> onUpdate,
                  bool isLooped, bool useRealTime) {
  return Timer::Register(std::move(owner), duration,
                         {.onComplete = std::move(onComplete),
                          .onUpdate = std::move(onUpdate),
                          .looped = isLooped,
                          .realTime = useRealTime});
}

Timer Register(OwnerRef owner, Seconds duration, int runCount, Seconds interval, RepeatedAction onAction,
               bool useRealTime) {
  // The owner is copied because the delay's timer below needs it too.
  const auto repetition =
      std::make_shared<Repetition>(Repetition{owner, runCount, interval, std::move(onAction), useRealTime});
  if (duration == 0s) {
    // With no delay, the first run happens before `Register` returns, so the caller does not have
    // the timer yet; the action gets it as an argument. The timer returned is the loop's.
    Begin(repetition);
    return repetition->timer;
  }
  const auto begin = [repetition] { Begin(repetition); };
  return AttachTimer(std::move(owner), duration, begin, {}, false, useRealTime);
}

}  // namespace TimerExtensions
