#pragma once

#include <functional>

#include "core/Prelude.h"
#include "engine/Timer.h"

/// Delayed, looped and counted calls that end with their owner. For a plain delay, Timer::After is shorter.
namespace TimerExtensions {

/// `onUpdate` is called every frame with the seconds elapsed.
Timer AttachTimer(OwnerRef owner, Seconds duration, Action onComplete, std::function<void(float)> onUpdate = {},
                  bool isLooped = false, bool useRealTime = false);

/// Gets the run's number, from 1, and the timer to cancel in order to stop the runs after it.
using RepeatedAction = std::function<void(int run, Timer timer)>;

/// Runs `onAction` after `duration` (at once for 0) and then every `interval`, `runCount` times in all; without end
/// for a negative count. After a delay, the timer returned can cancel only until the first run.
Timer Register(OwnerRef owner, Seconds duration, int runCount, Seconds interval, RepeatedAction onAction,
               bool useRealTime = false);

}  // namespace TimerExtensions
