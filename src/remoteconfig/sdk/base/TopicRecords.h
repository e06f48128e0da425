#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/DateTime.h"
#include "remoteconfig/sdk/base/Enums.h"
#include "remoteconfig/sdk/base/KeyedList.h"

// A topic is one remotely configured feature; a case is the variant of it that a user gets.
namespace remoteconfig {

using platform::DateTime;
using platform::TimeSpan;
using Names = std::vector<std::string>;

struct Member {
  std::string key;
  std::variant<std::string, double, bool> value;

  bool operator==(const Member&) const = default;
};

/// A structured value: a set of named members.
struct MembersValue {
  KeyedList<Member, &Member::key> memberMap;

  bool operator==(const MembersValue&) const = default;
};

using XValue = std::variant<std::string, double, bool, MembersValue>;

/// One variable of a case, with its candidate values.
struct X {
  std::string key;
  std::vector<XValue> values;
  Strategy strategy = Strategy::SOLE;

  bool operator==(const X&) const = default;
};

using XMap = KeyedList<X, &X::key>;

struct ParamKey {
  std::string paramName;
  int index = 0;
};

/// How a topic's event parameters are numbered.
struct TopicParams {
  int version = 0;
  KeyedList<ParamKey, &ParamKey::paramName> nameToParamKeyMap;

  std::optional<int> GetKeyIndex(std::string_view name) const {
    const ParamKey* key = name.empty() ? nullptr : nameToParamKeyMap.Find(name);
    return key ? std::optional(key->index) : std::nullopt;
  }
};

/// A topic as the shipped configuration or a download describes it, with the case that the source assigns.
struct Topic {
  std::string topicId;
  std::string caseId;
  TopicType topicType = TopicType::LIFE_TIME;
  bool isSpMultiLan = false;
  std::optional<TopicParams> topicParams;
  XMap topicXs;
  Names events;
  Names appEvents;
  CaseType caseType = CaseType::RULE;
  std::string caseLan;
};

/// The stored case of a topic.
struct TopicCase {
  std::string topicId;
  std::string caseId;
  CaseType caseType = CaseType::RULE;
  std::string caseLan;
  XMap keyToXMap;
  bool isDefault = false;  ///< Shipped, not served or assigned by a local test.
  TopicCaseRemoteResourceStatus resStatus = TopicCaseRemoteResourceStatus::NOT_INCLUDE;

  const std::string& Key() const { return topicId; }
  bool IsAvailable() const {
    return resStatus == TopicCaseRemoteResourceStatus::NOT_INCLUDE ||
           resStatus == TopicCaseRemoteResourceStatus::COMPLETE;
  }
};

/// The case under which the user last met a topic; events are reported for it.
struct CurrentCase {
  std::string topicId;
  std::string caseId;
  bool isDefault = false;

  const std::string& Key() const { return topicId; }
};

struct TopicMeta {
  std::string topicId;
  TopicType topicType = TopicType::LIFE_TIME;
  std::string topicName;
  std::optional<bool> isSpMultiLan;
  std::optional<TopicParams> topicParams;

  const std::string& Key() const { return topicId; }
};

/// The names of the events that may be logged on a topic.
struct TopicEventMeta {
  std::string topicId;
  Names topicEvents;

  const std::string& Key() const { return topicId; }
};

/// When, and with which case, a topic was last brought up to date.
struct TopicUpdateInfo {
  std::string topicId;
  DateTime lastFetchSuccessTime;  ///< UTC; the minimum until a download has asked for the topic.
  bool isDefault = true;
  std::string caseId;  ///< Empty once the case has expired.

  const std::string& Key() const { return topicId; }
};

/// The topics for which an application event is reported.
struct AppEventMeta {
  std::string eventName;
  Names relatedTopicIds;
  bool isOtherAppEvent = false;

  const std::string& Key() const { return eventName; }
};

}  // namespace remoteconfig
