#pragma once

#include <functional>
#include <memory>

#include "engine/Math.h"
#include "platform/Clock.h"

namespace engine {

/// A delayed or repeating call, dropped when its owner is gone. The value is a handle: letting go of it does not
/// cancel, and an empty one ignores every operation.
class Timer {
 public:
  struct Options {
    Action onComplete;
    /// Called every frame with the seconds elapsed.
    std::function<void(float)> onUpdate;
    /// Starts again from the moment it completed.
    bool looped = false;
    /// Counts real time, which also runs in the background, instead of game time.
    bool realTime = false;
  };

  static Timer After(OwnerRef owner, Seconds delay, Action action);
  static Timer Every(OwnerRef owner, Seconds interval, Action action);
  static Timer Register(OwnerRef owner, Seconds duration, Options options);
  static Timer NextFrame(OwnerRef owner, Action action);
  /// Runs `action` in the first coming frame in which `condition` holds.
  static Timer When(OwnerRef owner, std::function<bool()> condition, Action action);
  /// Runs `action` after this frame's updates, before it is drawn.
  static void EndOfFrame(OwnerRef owner, Action action);

  void Cancel();
  void Pause();
  void Resume();
  /// True until it has completed, was cancelled or lost its owner; a paused timer still counts.
  bool IsRunning() const;

 private:
  friend class Engine;
  struct State;
  static std::vector<std::shared_ptr<State>>& Running();
  static void Update();
  static void RunEndOfFrame();

  std::weak_ptr<State> state_;
};

}  // namespace engine
