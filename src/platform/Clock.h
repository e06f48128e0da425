#pragma once

#include <chrono>
#include <cstdint>

namespace platform {

/// A span of time as the frame loop counts it. Takes `0.8s`, `250ms` and `Seconds(x)`.
using Seconds = std::chrono::duration<float>;

/// The device's clocks. They are the system's until `StartStepped`; then they move only by `Advance`, so that a run
/// repeats exactly and a week passes at once. Safe on any thread.
class Clock {
 public:
  /// The wall clock, which the user can set.
  static int64_t UnixMs();
  static int64_t UnixSeconds() { return UnixMs() / 1000; }
  /// Time since the process started; never goes back, but to the stepped clock's start when `StartStepped` stops it.
  static std::chrono::microseconds Monotonic();

  /// Stops both clocks, the wall clock at `unixMs`; the tasks that message loops hold for later wait as long on the
  /// stepped clock as they had left. Calling it again sets the wall clock alone.
  static void StartStepped(int64_t unixMs);
  static bool IsStepped();
  static void Advance(std::chrono::microseconds step);
};

}  // namespace platform
