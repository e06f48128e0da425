#pragma once

#include "remoteconfig/sdk/base/TopicRecords.h"

// The records that carry configuration into the SDK, shipped or downloaded.
namespace remoteconfig {

/// Application-wide settings. Intervals are seconds; one without a value leaves the stored one as it is.
struct AppMeta {
  /// How long a downloaded case of each kind stays fresh.
  struct GetInterval {
    std::optional<int> rtotPopup, objects, oneTime;
  };
  /// The least time between downloads for each trigger.
  struct TriggerInterval {
    std::optional<int> cusAudience, connectivity, timer;
  };

  bool isSpMultiLan = false;
  GetInterval getInterval;
  TriggerInterval triggerInterval;
};

/// An audience property that the application may set.
struct CustomAudiencePropertyMeta {
  std::string field;
  ContentType type = ContentType::STRING;
  Names selectValues;  ///< Empty allows any value.
};

using CustomAudiencePropertyMetas = std::vector<CustomAudiencePropertyMeta>;

/// The A/B tests that a device joins by itself, without a download.
struct LocalTestSets {
  enum class Operation { AND, OR };
  enum class Op { EQ, NE, GT, GE, LT, LE, IN, NI };

  struct Value {
    Op op = Op::EQ;
    std::variant<std::string, int, Names> value;
  };
  /// The conditions on one property of the device.
  struct Audience {
    std::string name;
    Operation operation = Operation::AND;
    std::vector<Value> values;
  };
  struct TestSet {
    std::string testSetId;
    int maxTestUserRatio = 0;  ///< Open to users whose segment is below it.
    std::vector<Topic> cases;
    std::vector<Audience> audiences;
  };
  struct TopicTestSets {
    std::string topicId;
    KeyedList<TestSet, &TestSet::testSetId> idToTestSetsMap;
    Names testSetOrder;
  };

  KeyedList<TopicTestSets, &TopicTestSets::topicId> topicIdToTopicTestSetsMap;
};

/// The configuration shipped with the application.
struct LocalConfig {
  std::optional<int> qvId;
  std::string jsonId;
  std::optional<AppMeta> appMeta;
  CustomAudiencePropertyMetas customAudiencePropertyMetas;
  Names appEvents;       ///< Reported for every life-time and one-day topic.
  Names otherAppEvents;  ///< Known, but never reported.
  LocalTestSets localTestSets;
  std::vector<Topic> topics;
};

struct EventSampleStatus {
  std::string eventName;
  bool isSampleEvent = true;
};

using EventSampleStatuses = KeyedList<EventSampleStatus, &EventSampleStatus::eventName>;

struct TopicSampleStatus {
  std::string topicId;
  EventSampleStatuses events;
};

/// Which events are sampled, as the server decides. One that is not is reported for A/B-test cases only.
struct SampleStatus {
  EventSampleStatuses appEvents;
  KeyedList<TopicSampleStatus, &TopicSampleStatus::topicId> topics;
  bool isSampleEventDefault = true;
};

/// The older way of sampling: an event is sampled when the user's stored random number is below its ratio.
struct SampleRatio {
  struct EventSampleRatio {
    std::string eventName;
    std::optional<double> ratio;
  };
  struct TopicSampleRatio {
    std::string topicId;
    std::vector<EventSampleRatio> topicEventSampleRatios;
  };

  std::vector<EventSampleRatio> appEventSampleRatios;
  std::vector<TopicSampleRatio> topicSampleRatios;
  std::optional<double> defaultRatio;
  std::optional<double> userSampleRatio;
};

/// A topic that a download asks for, with the case that the user holds.
struct ToDownloadTopic {
  std::string topicId;
  bool isSpMultiLan = false;
  std::string caseId;
};

/// The result of a successful download.
struct RemoteConfig {
  std::optional<DateTime> serverTimestamp;  ///< As local wall-clock time.
  std::vector<Topic> topics;
  std::optional<SampleStatus> sampleStatus;
};

}  // namespace remoteconfig
