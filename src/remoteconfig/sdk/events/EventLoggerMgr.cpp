/*
 * Filters logged events and routes those that stay to the held or the waiting store. LogEvent
 * checks admission first, treats the active and close events specially, and has the rest
 * constructed and inserted by Record. Two settings outlive the run: the day of the last active
 * event, and a close event kept ready for Init to insert.
 */
#include "remoteconfig/sdk/events/EventLoggerMgr.h"

namespace remoteconfig {

bool EventLoggerMgr::Init() {
  if (const auto close = settings_.Get(settings::FakeMainAppCloseCache)) {
    InsertEventInternal(*close);
    settings_.Remove(settings::FakeMainAppCloseCache).Apply();
  }
  return true;
}

bool EventLoggerMgr::AdmitsEvents() {
  if (user_.Consent() != GdprConsentStatus::DECLINED && !user_.IsUpgradeUser()) return true;
  // Events already waiting for upload are discarded too, at the next event that is logged.
  waiting_.Of(Stream::Objects).DeleteAll();
  waiting_.Of(Stream::Normal).DeleteAll();
  return false;
}

void EventLoggerMgr::LogEvent(const QvEvent& event) {
  if (!AdmitsEvents()) return;
  const Aliases& alias = alias_.Alias();
  const auto is = [&](const std::string& name) { return event.eventType == EventType::APP && event.eventName == name; };

  if (is(alias.eventActive) || is(alias.eventMainAppOpen)) LogActive();
  // LogActive has already dealt with the active event, while an open event goes on to be recorded
  // itself.
  if (is(alias.eventActive)) return;
  if (is(ProvisionalCloseName())) {
    // Built now under the real close name, so it carries the time and cases of this moment. A
    // later one overwrites it.
    const auto close = constructor_.ConstructEventData(QvEvent::AppEvent(alias.eventMainAppClose, event.eventValue));
    if (close) settings_.Put(settings::FakeMainAppCloseCache, *close).Apply();
    return;
  }
  Record(event);
  // The real close is recorded, so the spare must go, or the next Init would insert a second
  // close.
  if (is(alias.eventMainAppClose)) settings_.Remove(settings::FakeMainAppCloseCache).Apply();
}

void EventLoggerMgr::LogActive() {
  const DateTime today = DateTime::Today();
  const auto logged = settings_.Get(settings::LogActiveTime);
  // A clock set back logs nothing: with day 5 stored, day 4 and day 5 both return here, and day 6
  // logs again.
  if (logged && today <= logged->Date()) return;
  Record(QvEvent::AppEvent(alias_.Alias().eventActive));
  settings_.Put(settings::LogActiveTime, today).Apply();
}

void EventLoggerMgr::Record(const QvEvent& event) {
  if (const auto data = constructor_.ConstructEventData(event)) InsertEventInternal(*data);
}

void EventLoggerMgr::InsertEventInternal(const EventData& event) {
  if (user_.IsNewInitialUser(event.GetStream())) {
    held_.InsertEvent(event);
  } else {
    waiting_.InsertEvent(event);
  }
}

}  // namespace remoteconfig
