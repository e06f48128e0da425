#include "platform/Clock.h"

#include <atomic>

#include "platform/MessageLoop.h"

namespace platform {
namespace {

using std::chrono::duration_cast;
using std::chrono::microseconds;

std::atomic<bool> stepped = false;
std::atomic<int64_t> steppedUnixUs = 0;
std::atomic<int64_t> steppedMonotonicUs = 0;

}  // namespace

int64_t Clock::UnixMs() {
  if (stepped) return steppedUnixUs / 1000;
  return duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

microseconds Clock::Monotonic() {
  if (stepped) return microseconds(steppedMonotonicUs);
  static const auto start = std::chrono::steady_clock::now();
  return duration_cast<microseconds>(std::chrono::steady_clock::now() - start);
}

void Clock::StartStepped(int64_t unixMs) {
  steppedUnixUs = unixMs * 1000;
  if (stepped) return;
  // The monotonic clock goes back to the stepped one's start. A task that a worker was to run at a time on the system's
  // clock, even at once, would otherwise not fall due until the stepped clock reached that time, and what waits for
  // the worker would wait for ever.
  MessageLoop::StopClock([] {
    const microseconds before = Monotonic();
    stepped = true;
    return Monotonic() - before;
  });
}

bool Clock::IsStepped() { return stepped; }

void Clock::Advance(microseconds step) {
  steppedUnixUs += step.count();
  steppedMonotonicUs += step.count();
  MessageLoop::OnClockStepped();
}

}  // namespace platform
