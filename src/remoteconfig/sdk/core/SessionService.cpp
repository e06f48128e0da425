#include "remoteconfig/sdk/core/SessionService.h"

#include "platform/Crypto.h"
#include "remoteconfig/sdk/core/TopicConfigService.h"
#include "remoteconfig/sdk/events/EventService.h"
#include "remoteconfig/sdk/update/ConfigUpdateService.h"

namespace remoteconfig {

void SessionService::OnStartSession() {
  if (isSessionStarted_) return;
  isSessionStarted_ = true;
  sessionUuid_ = platform::Crypto::NewGuid();

  // The open event still counts for yesterday's one-day cases, but not for older ones.
  const TimeSpan age = AgeOfLastDownloadDay();
  if (age > std::chrono::days(1)) ExpireOneDayTopics();
  auto* events = Services().Get<EventService>();
  if (const auto* alias = Services().Get<AliasService>(); events && alias) {
    events->LogEvent(QvEvent::AppEvent(alias->Alias().eventMainAppOpen));
  }
  if (age > TimeSpan::zero()) ExpireOneDayTopics();

  if (auto* updates = Services().Get<ConfigUpdateService>()) updates->RefreshConfig(RequestReason::SESSION_START);
  for (SessionListener* listener : listeners_) listener->OnSessionStart();
}

void SessionService::OnEndSession(int64_t durationMillis) {
  if (!isSessionStarted_) return;
  isSessionStarted_ = false;
  for (SessionListener* listener : listeners_) listener->OnSessionEnd(durationMillis);
  // Only now: what the listeners log belongs to the session that ends.
  sessionUuid_.clear();
}

void SessionService::OnEnterBackground(int64_t millisSinceStart) {
  for (SessionListener* listener : listeners_) listener->OnSessionBackground(millisSinceStart);
}

void SessionService::OnEnterForeground() {
  for (SessionListener* listener : listeners_) listener->OnSessionForeground();
}

TimeSpan SessionService::AgeOfLastDownloadDay() const {
  const auto* stored = Services().Get<SettingsService>();
  const auto lastDownload = stored ? stored->Get(settings::LastRequestSucceedTime) : std::nullopt;
  return lastDownload ? DateTime::Today() - lastDownload->Date() : TimeSpan::zero();
}

void SessionService::ExpireOneDayTopics() {
  auto* topics = Services().Get<TopicConfigService>();
  if (!topics) return;
  Names topicIds;
  for (const auto& meta : Require<TopicMetaModelUpdateService>().All()) {
    if (meta->topicType == TopicType::ONE_DAY) topicIds.push_back(meta->topicId);
  }
  topics->UpdateExpiredData(topicIds);
}

void QvSessionListener::OnStartSession() {
  sessionStartTime_ = DateTime::UtcNow();
  service_.OnStartSession();
}

void QvSessionListener::OnEndSession(std::optional<int64_t> durationMillis) {
  const int64_t millis = durationMillis.value_or(MillisSinceStart());
  sessionStartTime_.reset();
  service_.OnEndSession(millis);
}

int64_t QvSessionListener::MillisSinceStart() const {
  if (!sessionStartTime_) return 0;
  return (DateTime::UtcNow() - *sessionStartTime_).count();
}

}  // namespace remoteconfig
