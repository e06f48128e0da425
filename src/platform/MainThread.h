#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/Owner.h"

namespace platform {

/// The way back to the thread that runs the frames.
class MainThread {
 public:
  /// Queues `action` for the next frame, unless `owner` is gone by then. Safe on any thread.
  static void Post(OwnerRef owner, std::function<void()> action);
  /// Runs what has been posted so far and says whether there was anything. The frame loop calls it.
  static bool RunPosted();
  static bool IsCurrent();
};

/// Held while another thread works on something, so that a stepped run can let that finish before the next frame.
/// Copies share one token.
class BackgroundWork {
 public:
  /// What the work waits for: the machine alone, which always comes to an end, or a server too, which may never answer.
  enum class Kind { Local, Network };

  explicit BackgroundWork(Kind kind = Kind::Local);

  /// Waits until no token is left, for at most `limit` of real time; false when that ran out.
  static bool WaitUntilIdle(std::chrono::milliseconds limit);
  /// The same, for the tokens of one kind.
  static bool WaitUntilIdle(std::chrono::milliseconds limit, Kind kind);

 private:
  std::shared_ptr<void> token_;
};

}  // namespace platform
