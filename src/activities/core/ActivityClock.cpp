#include "activities/core/ActivityClock.h"

#include <algorithm>
#include <string>

#include "core/Logging.h"
#include "core/Tools.h"
#include "core/WebTime.h"
#include "platform/Prefs.h"
#include "save/CheckedNumber.h"

namespace ActivityClock {
namespace {

constexpr std::string_view kLatestSeenKey = "activity_clock_latest_seen";
constexpr std::string_view kHighestSeenKey = "activity_clock_highest_seen";
/// The launches in a row, up to this one, whose clock stood more than kTrustedBehind behind the latest time seen.
constexpr std::string_view kLaunchesBehindKey = "activity_clock_launches_behind";

/// A stored time, read again only when its text has changed, as when another data folder was opened.
class StoredTime {
 public:
  explicit StoredTime(std::string_view key) : key_(key) {}

  int64_t Get() {
    if (std::string stored = platform::Prefs::GetString(key_); stored != text_) {
      text_ = std::move(stored);
      value_ = CheckedNumber::FromText(text_, key_, 0, kLatestPlausible).value_or(0);
    }
    return value_;
  }
  void Set(int64_t value) {
    if (value != Get()) CheckedNumber::WriteLong(key_, value);
  }

 private:
  std::string_view key_;
  std::string text_;
  int64_t value_ = 0;
};

struct State {
  StoredTime latest{kLatestSeenKey};
  StoredTime highest{kHighestSeenKey};
  /// The latest time that this launch has used: the activities' time never goes back within a launch.
  int64_t launchFloor = 0;
  /// The launch's check has run.
  bool launched = false;
};

State& TheState() {
  static State state;
  return state;
}

/// Once a launch, before its first reading: a clock that has stood far behind at several launches in a row is the
/// truth.
void CheckLaunch(State& state, int64_t device) {
  if (std::exchange(state.launched, true)) return;
  const int64_t latest = state.latest.Get();
  if (latest == 0 || device >= latest - kTrustedBehind) {
    if (platform::Prefs::HasKey(kLaunchesBehindKey)) platform::Prefs::DeleteKey(kLaunchesBehindKey);
    return;
  }
  const int64_t launches =
      CheckedNumber::FromText(platform::Prefs::GetString(kLaunchesBehindKey), kLaunchesBehindKey, 0, kLaunchesBehind)
          .value_or(0) +
      1;
  if (launches < kLaunchesBehind) return CheckedNumber::WriteLong(kLaunchesBehindKey, launches);
  Logging::Warn(
      "The device's clock has stood {0} days behind the latest time seen at {1} launches: it is taken as "
      "the truth",
      (latest - device) / 86'400, launches);
  platform::Prefs::DeleteKey(kLaunchesBehindKey);
  state.highest.Set(std::max(state.highest.Get(), latest));
  state.latest.Set(device);
}

}  // namespace

int64_t Now(bool useWebTime) {
  State& state = TheState();
  const int64_t device = Tools::GetCurrentTimeUnix(useWebTime);
  CheckLaunch(state, device);
  int64_t trusted = device;
  if (const auto web = WebTime::UnixMs()) {
    const int64_t webNow = *web / 1000;
    trusted = std::min(device, webNow + kWebTimeSlack);
    // The web time tells whether a clock far behind is right; no count of launches is needed.
    if (platform::Prefs::HasKey(kLaunchesBehindKey)) platform::Prefs::DeleteKey(kLaunchesBehindKey);
    // A latest time beyond the web time came from a clock set wrong ahead: the next launches start from the truth.
    if (state.latest.Get() > webNow + kWebTimeSlack) {
      state.highest.Set(std::max(state.highest.Get(), state.latest.Get()));
      state.latest.Set(std::max<int64_t>(trusted, 0));
    }
  }
  // A clock beyond any plausible date is not remembered, lest it stop the activities for good.
  if (trusted > state.latest.Get() && trusted <= kLatestPlausible) state.latest.Set(trusted);
  const int64_t now = std::max({device, state.latest.Get(), state.launchFloor});
  state.launchFloor = now;
  // Kept apart only while it is beyond the latest time, as on a clock ahead of the web time.
  if (now > std::max(state.highest.Get(), state.latest.Get()) && now <= kLatestPlausible) state.highest.Set(now);
  return now;
}

platform::DateTime NowTime(bool useWebTime) {
  return Tools::GetLocalStartTime() + std::chrono::seconds(Now(useWebTime));
}

int64_t DayStart(bool useWebTime) { return Tools::ConvertDataTimeToLong(NowTime(useWebTime).Date()); }

int64_t DayEnd(bool useWebTime) { return Tools::ConvertDataTimeToLong(NowTime(useWebTime).Date().AddDays(1)); }

int WeekDay(bool useWebTime) {
  const auto day = NowTime(useWebTime).DayOfWeek();
  return day == platform::DayOfWeek::Sunday ? 7 : static_cast<int>(day);
}

int64_t LatestSeen() { return TheState().latest.Get(); }

int64_t HighestSeen() {
  State& state = TheState();
  return std::max({state.highest.Get(), state.latest.Get(), state.launchFloor});
}

}  // namespace ActivityClock
