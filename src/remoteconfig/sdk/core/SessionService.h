#pragma once

#include <vector>

#include "remoteconfig/sdk/base/TopicRecords.h"
#include "remoteconfig/sdk/core/ServiceManager.h"

namespace remoteconfig {

/// Hears of the application's sessions, on the serial thread.
class SessionListener {
 public:
  virtual ~SessionListener() = default;
  virtual void OnSessionStart() {}
  virtual void OnSessionEnd(int64_t /*durationMillis*/) {}
  virtual void OnSessionBackground(int64_t /*millisSinceStart*/) {}
  virtual void OnSessionForeground() {}
};

/// Follows the application's sessions. A start expires yesterday's one-day cases, logs the open event and asks for a
/// download; the rest is up to its listeners.
class SessionService final : public InnerService {
 public:
  using InnerService::InnerService;

  bool SessionStarted() const { return isSessionStarted_; }
  /// Empty outside a session.
  const std::string& SessionUuid() const { return sessionUuid_; }

  void AddListener(SessionListener& listener) { listeners_.push_back(&listener); }

  void OnStartSession();
  void OnEndSession(int64_t durationMillis);
  void OnEnterBackground(int64_t millisSinceStart);
  void OnEnterForeground();

 private:
  TimeSpan AgeOfLastDownloadDay() const;
  void ExpireOneDayTopics();

  std::vector<SessionListener*> listeners_;
  std::string sessionUuid_;
  bool isSessionStarted_ = false;
};

/// Passes the host's reports on to the session service, and times the session.
class QvSessionListener {
 public:
  explicit QvSessionListener(SessionService& service) : service_(service) {}

  void OnStartSession();
  /// Without a duration, it is the time since the start.
  void OnEndSession(std::optional<int64_t> durationMillis);
  void OnEnterBackground() { service_.OnEnterBackground(MillisSinceStart()); }
  void OnEnterForeground() { service_.OnEnterForeground(); }

 private:
  int64_t MillisSinceStart() const;

  SessionService& service_;
  std::optional<DateTime> sessionStartTime_;
};

}  // namespace remoteconfig
