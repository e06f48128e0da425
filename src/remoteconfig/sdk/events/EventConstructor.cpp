/*
 * Builds the stored form of a logged event, or decides that the event is dropped.
 * ConstructEventData fills in what both kinds of event share; an application event then gets the
 * current cases of its related topics, and any other is checked against its one topic. Either
 * helper returns false to drop the event, so a half-filled EventData never reaches the caller.
 */
#include "remoteconfig/sdk/events/EventConstructor.h"

#include "platform/Crypto.h"

namespace remoteconfig {

std::optional<EventData> EventConstructor::ConstructEventData(const QvEvent& event) const {
  // Until a server offset is stored, the timestamp is the device's own UTC time.
  EventData data{
      .needToFix = user_.IsNewInitialUser(event.objectId ? Stream::Objects : Stream::Normal),
      .eventName = event.eventName,
      .eventValue = event.eventValue,
      .eventType = event.eventType,
      .timestamp = DateTime::UtcNow() + settings_.Get(settings::ServerTimeMillisOffset).value_or(TimeSpan::zero()),
      .sessionUuid = session_.SessionUuid(),
      .adNetwork = event.adNetwork,
  };
  const bool stays = event.eventType == EventType::APP ? AppendAppData(event, data) : AppendTopicData(event, data);
  if (!stays) return std::nullopt;
  data.eventId = platform::Crypto::NewGuid();
  return data;
}

bool EventConstructor::AppendAppData(const QvEvent& event, EventData& data) const {
  const auto meta = appEventMetas_.GetAppEventMeta(event.eventName);
  if (!meta) return false;
  const bool isSampled = sampling_.IsSampleEvent(event.eventName);
  for (const CurrentCase& current : currentCases_.Get(meta->relatedTopicIds)) {
    // Outside the sample, cases that IsRule matches are left out, and the event is dropped when no
    // other case remains. A sampled event stays even with an empty list.
    if (current.caseId.empty() || (!isSampled && alias_.IsRule(current.caseId))) continue;
    const auto topic = topicMetas_.Get(current.topicId);
    data.topicDataList.push_back(
        {current.topicId, current.caseId, topic ? std::optional(topic->topicType) : std::nullopt});
  }
  return isSampled || !data.topicDataList.empty();
}

bool EventConstructor::AppendTopicData(const QvEvent& event, EventData& data) const {
  const auto meta = topicMetas_.Get(event.topicId);
  const auto current = currentCases_.Get(event.topicId);
  if (!meta || !current || !IsEventNameValid(event)) return false;
  // Outside the sample, the event still passes when the topic's current case is a test case.
  if (!sampling_.IsSampleEvent(event.topicId, event.eventName) && !alias_.IsTestCase(current->caseId)) return false;

  const bool hasObject = !event.objectId.value_or("").empty();
  // A topic of type OBJECTS needs a non-empty object id, and a topic of another type must have
  // none.
  if (hasObject != (meta->topicType == TopicType::OBJECTS)) return false;
  if (hasObject) data.objectsIds.push_back(*event.objectId);

  for (const auto& [name, value] : event.params) {
    const auto index = meta->topicParams ? meta->topicParams->GetKeyIndex(name) : std::nullopt;
    // One unknown parameter drops the whole event, as does any parameter at all when the topic
    // declares none.
    if (!index) return false;
    data.paramIndexToValueMap[*index] = value;
    // Values are stored by index instead of name, so the version of the list that gave the indices
    // goes with them.
    data.paramsVersion = meta->topicParams->version;
  }
  data.topicDataList.push_back({event.topicId, current->caseId, meta->topicType});
  return true;
}

bool EventConstructor::IsEventNameValid(const QvEvent& event) const {
  // The two test names pass without being listed among the topic's events.
  if (event.eventName == alias_.Alias().eventTest || event.eventName == alias_.Alias().eventTestSent) return true;
  const auto meta = topicEventMetas_.Get(event.topicId);
  return meta && std::ranges::find(meta->topicEvents, event.eventName) != meta->topicEvents.end();
}

}  // namespace remoteconfig
