#pragma once

#include <map>

#include "remoteconfig/sdk/base/TopicRecords.h"

namespace remoteconfig {

/// An event as it is handed to the event service.
struct QvEvent {
  EventType eventType = EventType::APP;
  std::string topicId;
  std::string eventName;
  std::optional<double> eventValue;
  std::optional<std::string> objectId;
  std::string adNetwork;
  std::map<std::string, std::string> params;

  static QvEvent AppEvent(std::string name, std::optional<double> value = std::nullopt) {
    return {.eventName = std::move(name), .eventValue = value};
  }
  static QvEvent TopicEvent(std::string topicId, std::string name, std::optional<double> value = std::nullopt) {
    return {.eventType = EventType::TOPIC,
            .topicId = std::move(topicId),
            .eventName = std::move(name),
            .eventValue = value};
  }
};

/// A topic that an event is reported for, with the case that the user had.
struct EventTopicData {
  std::string topicId;
  std::string caseId;
  std::optional<TopicType> topicType;

  bool operator==(const EventTopicData&) const = default;
};

/// An event as it is stored and uploaded.
struct EventData {
  std::optional<int> countId;  ///< Its number in the store that it was read from.
  std::string eventId;
  bool needToFix = false;  ///< Logged before the user's first download.
  std::string eventName;
  std::optional<double> eventValue;
  EventType eventType = EventType::APP;
  DateTime timestamp;
  std::string sessionUuid;
  std::vector<EventTopicData> topicDataList;
  Names objectsIds;
  std::map<int, std::string> paramIndexToValueMap;
  int paramsVersion = 0;
  std::string adNetwork;
  std::optional<OccasionType> occasionType;

  int Key() const { return countId.value(); }
  Stream GetStream() const {
    return eventType == EventType::TOPIC && !objectsIds.empty() ? Stream::Objects : Stream::Normal;
  }
};

/// The outcome of a network call.
struct NetworkResponseMeta {
  static constexpr int kSuccess = 200;
  static constexpr int kFailure = -1;  ///< For a failure without a code of its own.

  int code = kFailure;
  std::string msg;
};

}  // namespace remoteconfig
