/*
 * Ties logger, updater and uploader together, and turns the session's callbacks into events and
 * uploads. The order of calls matters in most methods, since an upload takes only what is in the
 * waiting store at that moment.
 */
#include "remoteconfig/sdk/events/EventService.h"

namespace remoteconfig {
namespace {

std::optional<double> DurationValue(int64_t millis) {
  // Converts to seconds, so 1500 gives 1.5; zero or a negative time gives no value.
  return millis > 0 ? std::optional(static_cast<double>(millis) / 1000) : std::nullopt;
}

}  // namespace

bool EventService::Init() {
  logger_.Init();
  updater_.TryToFixEvent(Stream::Normal);
  updater_.TryToFixEvent(Stream::Objects);
  // Comes after the logger and updater, so that the events they have just inserted do not each
  // trigger an upload. DelayInit sends them.
  uploader_.Init();
  session_.AddListener(*this);
  return true;
}

void EventService::DelayInit() {
  // Posted once more, to come after whatever the host waits for at its start: a backlog can take a while to read.
  ThreadSwitcher::RunOnSerialThread([this] { uploader_.OnSdkInit(); });
}

void EventService::OnInitComplete(Stream stream) {
  // Must precede the upload, which would otherwise miss the released events.
  updater_.TryToFixEvent(stream);
  uploader_.OnInitComplete(stream);
}

void EventService::OnGetNewLifeTimeRemoteConfig() {
  // Resets the day that LogActive compares with, so that its once-a-day check passes again.
  settings_.Put(settings::LogActiveTime, DateTime()).Apply();
  if (session_.SessionStarted()) LogEvent(QvEvent::AppEvent(alias_.Alias().eventActive));
}

void EventService::OnSessionBackground(int64_t millisSinceStart) {
  uploader_.OnSessionBackground();
  LogEvent(QvEvent::AppEvent(logger_.ProvisionalCloseName(), DurationValue(millisSinceStart)));
}

void EventService::OnSessionEnd(int64_t durationMillis) {
  // Logged before the upload, so that the close event can go with it.
  LogEvent(QvEvent::AppEvent(alias_.Alias().eventMainAppClose, DurationValue(durationMillis)));
  uploader_.UploadEventsWhenSessionEnd();
}

}  // namespace remoteconfig
