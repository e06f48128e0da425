#include "remoteconfig/sdk/events/EventService.h"

namespace remoteconfig {
namespace {

std::optional<double> DurationValue(int64_t millis) {
  return millis > 0 ? std::optional(static_cast<double>(millis) / 1000) : std::nullopt;
}

}  // namespace

bool EventService::Init() {
  // The last run died in the background, so the close event that was kept ready stands in for the real one.
  if (const auto close = settings_.Get(settings::FakeMainAppCloseCache)) {
    Insert(*close);
    settings_.Remove(settings::FakeMainAppCloseCache).Apply();
  }
  TryToFixEvent(Stream::Normal);
  TryToFixEvent(Stream::Objects);
  uploader_.Init();
  session_.AddListener(*this);
  return true;
}

bool EventService::AdmitsEvents() {
  if (user_.Consent() != GdprConsentStatus::DECLINED && !user_.IsUpgradeUser()) return true;
  waiting_.Of(Stream::Objects).DeleteAll();
  waiting_.Of(Stream::Normal).DeleteAll();
  return false;
}

void EventService::LogEvent(const QvEvent& event) {
  if (!AdmitsEvents()) return;
  const Aliases& alias = alias_.Alias();
  const auto is = [&](const std::string& name) { return event.eventType == EventType::APP && event.eventName == name; };

  if (is(alias.eventActive) || is(alias.eventMainAppOpen)) LogActive();
  if (is(alias.eventActive)) return;
  if (is("fake" + alias.eventMainAppClose)) {
    const auto close = constructor_.ConstructEventData(QvEvent::AppEvent(alias.eventMainAppClose, event.eventValue));
    if (close) settings_.Put(settings::FakeMainAppCloseCache, *close).Apply();
    return;
  }
  Record(event);
  if (is(alias.eventMainAppClose)) settings_.Remove(settings::FakeMainAppCloseCache).Apply();
}

void EventService::LogActive() {
  const DateTime today = DateTime::Today();
  const auto logged = settings_.Get(settings::LogActiveTime);
  if (logged && today <= logged->Date()) return;
  Record(QvEvent::AppEvent(alias_.Alias().eventActive));
  settings_.Put(settings::LogActiveTime, today).Apply();
}

void EventService::Record(const QvEvent& event) {
  if (const auto data = constructor_.ConstructEventData(event)) Insert(*data);
}

void EventService::Insert(const EventData& event) {
  if (user_.IsNewInitialUser(event.GetStream())) {
    held_.InsertEvent(event);
  } else {
    waiting_.InsertEvent(event);
  }
}

void EventService::OnInitComplete(Stream stream) {
  TryToFixEvent(stream);
  uploader_.Upload(UploadReason::INITIAL_COMPLETED, stream);
}

void EventService::OnGetNewLifeTimeRemoteConfig() {
  settings_.Put(settings::LogActiveTime, DateTime()).Apply();
  if (session_.SessionStarted()) LogEvent(QvEvent::AppEvent(alias_.Alias().eventActive));
}

void EventService::OnSessionBackground(int64_t millisSinceStart) {
  uploader_.Upload(UploadReason::SESSION_BACKGROUND, Stream::Normal);
  uploader_.Upload(UploadReason::SESSION_BACKGROUND, Stream::Objects);
  LogEvent(QvEvent::AppEvent("fake" + alias_.Alias().eventMainAppClose, DurationValue(millisSinceStart)));
}

void EventService::OnSessionEnd(int64_t durationMillis) {
  LogEvent(QvEvent::AppEvent(alias_.Alias().eventMainAppClose, DurationValue(durationMillis)));
  uploader_.Upload(UploadReason::SESSION_END, Stream::Normal);
}

void EventService::TryToFixEvent(Stream stream) {
  if (user_.IsNewInitialUser(stream)) return;
  std::vector<EventData> events = held_.Of(stream).All();
  for (EventData& event : events) {
    if (Fix(event) && !waiting_.InsertEvent(event)) return;  // All stay held for the next start.
  }
  if (!events.empty()) held_.Of(stream).DeleteAll();
}

/// Brings a held event in line with what the first download told. False when nothing of it is left to report.
bool EventService::Fix(EventData& held) const {
  held.timestamp = held.timestamp + settings_.Get(settings::ServerTimeMillisOffset).value_or(TimeSpan::zero());
  if (sampling_.IsSampleEvent(held)) return true;
  std::erase_if(held.topicDataList, [&](const EventTopicData& topic) { return !alias_.IsTestCase(topic.caseId); });
  return !held.topicDataList.empty();
}

void EventService::ProcessFixEventCase(const CaseIdChanges& changes) {
  if (changes.empty()) return;
  std::vector<EventData> fixed;
  for (EventData& event : held_.Of(Stream::Normal).All()) {
    const auto before = event.topicDataList;
    for (const auto& [oldCaseId, newCaseId] : changes) {
      for (EventTopicData& topic : event.topicDataList) {
        if (topic.caseId == oldCaseId) topic.caseId = newCaseId;
      }
    }
    if (event.topicDataList != before) fixed.push_back(std::move(event));
  }
  held_.Of(Stream::Normal).Update(fixed);
}

}  // namespace remoteconfig
