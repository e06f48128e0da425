/*
 * Learns the UTC time from a web server's response and keeps it as an origin on the monotonic
 * clock, so later reads need no request and ignore changes to the device's date. Request hands the
 * configured sites to Ask, which tries them one by one: a failed answer leads to the next site, a
 * good one stores the origin, sends the event and calls `done`. Now and UnixMs add the uptime to
 * that shared origin, which is read and written under its mutex.
 */
#include "core/WebTime.h"

#include <deque>
#include <mutex>

#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/Singleton.h"
#include "platform/AppSettings.h"
#include "platform/Http.h"
#include "platform/Text.h"

namespace WebTime {
namespace {

// Applies to each site separately; as they are asked in sequence, three silent ones can take 30
// seconds.
constexpr auto kSiteTimeout = 10s;

struct State : Singleton<State> {
  /// Owns the running request.
  Owner request;
  /// The UTC time at which the monotonic clock stood at 0. Guarded, for the backend's requests sign from workers.
  std::optional<DateTime> origin;
  std::mutex originMutex;

  // Returns a copy, so callers can go on calculating after the lock is released.
  std::optional<DateTime> Origin() {
    const std::lock_guard lock(originMutex);
    return origin;
  }
};

TimeSpan Uptime() { return std::chrono::duration_cast<TimeSpan>(Clock::Monotonic()); }

/// "+0800" or "+08:00", possibly after "GMT".
std::optional<TimeSpan> ParseOffset(std::string_view text) {
  const std::string digits = Text::Trim(Text::Replace(Text::Replace(text, "GMT", ""), ":", ""));
  const auto number = Text::ParseInt(digits);
  // The size check demands a sign and four digits. "+0530" is read as 530, which splits into 5
  // hours and 30 minutes.
  if (!number || digits.size() != 5) return std::nullopt;
  return std::chrono::hours(*number / 100) + std::chrono::minutes(*number % 100);
}

std::optional<DateTime> ParseUtc(std::string_view text) {
  if (const size_t sign = text.find("+0"); sign != text.npos) {
    const auto offset = ParseOffset(text.substr(sign));
    // The zone is cut off and " GMT" put back, so the parser reads the clock time as if it were
    // UTC. The offset is then subtracted: 20:00 at +0800 becomes 12:00.
    const auto time = DateTime::ParseRfc1123(Text::Trim(Text::Replace(text.substr(0, sign), "GMT", "")) + " GMT");
    if (offset && time) return *time - *offset;
  }
  if (const auto time = DateTime::ParseRfc1123(text)) return time;
  // A date that is not in the RFC 1123 form is taken as the device's local time.
  if (const auto local = DateTime::Parse(text)) return local->ToUtc();
  Logging::Error("WebTime: error: \"{}\" is not a date", text);
  return std::nullopt;
}

std::optional<DateTime> DateOf(const std::string& url, const HttpResponse& response) {
  if (!response.Ok()) {
    Logging::Debug("WebTime: {} failed. {}", url, response.Answered() ? response.reason : response.errorMessage);
    return std::nullopt;
  }
  const auto text = response.Header("DATE");
  if (!text) return std::nullopt;
  Logging::Debug("WebTime: dateValue={}", *text);
  return ParseUtc(*text);
}

void Ask(std::deque<std::string> urls, const std::function<void(bool)>& done) {
  if (urls.empty()) {
    if (done) done(false);
    return;
  }
  HttpRequest request;
  request.url = urls.front();
  request.timeout = kSiteTimeout;
  // Must come before the callback copies the list, or a failing site would be asked again and
  // again.
  urls.pop_front();
  Logging::Debug("WebTime: request {}", request.url);
  Http::Send(&State::Instance().request, request, [urls, done, url = request.url](const HttpResponse& response) {
    const auto time = DateOf(url, response);
    if (!time) return Ask(urls, done);
    {
      const std::lock_guard lock(State::Instance().originMutex);
      // If a site says 12:00:00 at an uptime of 100 seconds, the origin is 11:58:20; at an uptime
      // of 160 seconds Now works out 12:01:00 from it.
      State::Instance().origin = *time - Uptime();
    }
    // Sent after the lock's block has ended, because a listener that calls Now takes the same
    // mutex, which is not recursive.
    EventCenter::Send(WebTimeEvent::OnGetWebTimeSuccess);
    if (done) done(true);
  });
}

}  // namespace

void Start() {
  EventCenter::AddListener(ApplicationEvent::NetworkChange, &State::Instance(), [] {
    if (!Now()) Request();
  });
  Request();
}

void Request(std::function<void(bool)> done) {
  if (!Network::IsReachable()) Logging::Debug("WebTime: network error");
  State::Instance().request.Renew();
  const auto urls = AppSettings::GetStrings("webtime.urls");
  Ask({urls.begin(), urls.end()}, done);
}

std::optional<DateTime> Now() {
  const auto origin = State::Instance().Origin();
  if (!origin) return std::nullopt;
  return (*origin + Uptime()).ToLocal();
}

std::optional<int64_t> UnixMs() {
  const auto origin = State::Instance().Origin();
  if (!origin) return std::nullopt;
  return (*origin + Uptime()).UnixMs();
}

std::optional<DateTime> Gmt2Local(std::string_view text) {
  const auto time = ParseUtc(text);
  if (!time) return std::nullopt;
  return time->ToLocal();
}

}  // namespace WebTime
