#include "remoteconfig/sdk/events/EventUpdaterMgr.h"

namespace remoteconfig {

void EventUpdaterMgr::TryToFixEvent(Stream stream) {
  if (!user_.IsNewInitialUser(stream)) FixNewUserEvents(stream);
}

void EventUpdaterMgr::FixNewUserEvents(Stream stream) {
  std::vector<EventData> events = held_.Of(stream).All();
  for (EventData& event : events) {
    if (Fix(event) && !waiting_.InsertEvent(event)) return;  // All stay held for the next start.
  }
  if (!events.empty()) held_.Of(stream).DeleteAll();
}

/// Brings a held event in line with what the first download told. False when nothing of it is left to report.
bool EventUpdaterMgr::Fix(EventData& held) const {
  held.timestamp = held.timestamp + settings_.Get(settings::ServerTimeMillisOffset).value_or(TimeSpan::zero());
  if (sampling_.IsSampleEvent(held)) return true;
  std::erase_if(held.topicDataList, [&](const EventTopicData& topic) { return !alias_.IsTestCase(topic.caseId); });
  return !held.topicDataList.empty();
}

void EventUpdaterMgr::FixEventsCase(const CaseIdChanges& changes) {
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
