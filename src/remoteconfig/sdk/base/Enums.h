#pragma once

#include <string>
#include <string_view>

// The SDK's closed sets of choices. A stored one is written as the letter of its position, so new values go at the end.
namespace remoteconfig {

enum class ContentType { STRING, NUMBER, BOOLEAN, LEVEL };
enum class EventType { APP, TOPIC, OCCASION };
enum class OccasionType { IN_APP, BACKGROUND };
enum class CaseType { AB_TEST, RULE, TEXT_RTOT };
enum class TopicCaseRemoteResourceStatus { UNKNOWN, NOT_INCLUDE, COMPLETE, NOT_COMPLETE };
enum class GdprConsentStatus { UNDETERMINED, GRANTED, DECLINED };
enum class TopicType {
  LIFE_TIME,
  LOCAL_LIFE_TIME,
  ONE_DAY,
  ONE_TIME,
  OCCASION_VALUE_MGT,
  OCCASION_CONSTRAINT_MGT,
  RTOT_POPUP,
  OBJECTS,
  MICRO_LIFT_TIME,
  UNSUPPORTED_TYPE,
};

enum class TopicKind { LIFE_TIME, ONE_DAY, ONE_TIME, RTOT_POPUP };
/// How a variable yields its value: always the first, or one drawn on every read.
enum class Strategy { SOLE, RANDOM };
enum class RequestReason {
  FIRST_INIT,
  SESSION_START,
  CUSTOM_AUDIENCE_CHANGE_FORCE_REFRESH,
  CONNECTIVITY_STATUS_CHANGE,
  SERVER_PUBLISH_DATA_READY,
  TIMER,
  CUSTOM_AUDIENCE_CHANGE,
  MANUAL,
};
enum class UploadReason {
  STORAGE_20,
  ONE_TIME,
  SESSION_END,
  SESSION_BACKGROUND,
  SDK_INIT,
  INITIAL_COMPLETED,
  REAL_TIME
};

/// Objects topics have downloads, event stores and a new-user flag of their own.
enum class Stream { Normal, Objects };

constexpr TopicKind KindOf(TopicType type) {
  switch (type) {
    case TopicType::ONE_DAY:
      return TopicKind::ONE_DAY;
    case TopicType::ONE_TIME:
    case TopicType::OBJECTS:
      return TopicKind::ONE_TIME;
    case TopicType::RTOT_POPUP:
      return TopicKind::RTOT_POPUP;
    default:
      return TopicKind::LIFE_TIME;
  }
}

constexpr bool LifeTimeKind(TopicType type) { return KindOf(type) == TopicKind::LIFE_TIME; }

/// For a stored enumeration: its last value that has a letter, and what any other text reads as.
template <class E>
struct Coding {
  E last;
  E fallback;
};

constexpr Coding<ContentType> CodingOf(ContentType) { return {ContentType::LEVEL, ContentType::STRING}; }
constexpr Coding<EventType> CodingOf(EventType) { return {EventType::OCCASION, EventType::APP}; }
constexpr Coding<OccasionType> CodingOf(OccasionType) { return {OccasionType::BACKGROUND, OccasionType::IN_APP}; }
constexpr Coding<CaseType> CodingOf(CaseType) { return {CaseType::TEXT_RTOT, CaseType::RULE}; }
constexpr Coding<TopicType> CodingOf(TopicType) { return {TopicType::MICRO_LIFT_TIME, TopicType::UNSUPPORTED_TYPE}; }
constexpr Coding<GdprConsentStatus> CodingOf(GdprConsentStatus) {
  return {GdprConsentStatus::DECLINED, GdprConsentStatus::UNDETERMINED};
}
constexpr Coding<TopicCaseRemoteResourceStatus> CodingOf(TopicCaseRemoteResourceStatus) {
  return {TopicCaseRemoteResourceStatus::NOT_COMPLETE, TopicCaseRemoteResourceStatus::UNKNOWN};
}

/// The code under which a value is stored: "a", "b", ... or "error".
template <class E>
std::string StorageCode(E value) {
  if (value > CodingOf(value).last) return "error";
  return std::string(1, static_cast<char>('a' + static_cast<int>(value)));
}

/// The value stored as `code`. Never fails.
template <class E>
E ValueOf(std::string_view code) {
  constexpr Coding<E> coding = CodingOf(E{});
  const int index = code.size() == 1 ? code[0] - 'a' : -1;
  return index >= 0 && index <= static_cast<int>(coding.last) ? static_cast<E>(index) : coding.fallback;
}

}  // namespace remoteconfig
