#pragma once

#include "platform/JsonFwd.h"
#include "remoteconfig/sdk/base/SettingsService.h"

// The text forms of the SDK's values, as the settings file and the model tables hold them. Member names are the SDK's
// cover words: "dungeon" is a topic, "npc" a case, "task" an event. A reader throws on a text that is not of its form.
namespace remoteconfig {

using platform::Json;

std::string ToText(const std::string& value);
std::string ToText(bool value);
std::string ToText(int value);
std::string ToText(double value);
/// To the whole second.
std::string ToText(DateTime value);
/// In ticks of 100 nanoseconds.
std::string ToText(TimeSpan value);
std::string ToText(const Names& value);
std::string ToText(const XMap& value);
std::string ToText(const TopicParams& value);
std::string ToText(const std::vector<EventTopicData>& value);
std::string ToText(const std::map<int, std::string>& value);
std::string ToText(const SampleStatus& value);
std::string ToText(const SampleRatio& value);
std::string ToText(const CustomUserProperties& value);
std::string ToText(const CustomAudiencePropertyMetas& value);

void FromText(const std::string& text, std::string& value);
void FromText(const std::string& text, bool& value);
void FromText(const std::string& text, int& value);
void FromText(const std::string& text, double& value);
void FromText(const std::string& text, DateTime& value);
void FromText(const std::string& text, TimeSpan& value);
void FromText(const std::string& text, Names& value);
void FromText(const std::string& text, XMap& value);
void FromText(const std::string& text, TopicParams& value);
void FromText(const std::string& text, std::vector<EventTopicData>& value);
void FromText(const std::string& text, std::map<int, std::string>& value);
void FromText(const std::string& text, SampleStatus& value);
void FromText(const std::string& text, SampleRatio& value);
void FromText(const std::string& text, CustomUserProperties& value);
void FromText(const std::string& text, CustomAudiencePropertyMetas& value);
void FromText(const std::string& text, UserProperty& value);

template <class E>
requires std::is_enum_v<E> std::string ToText(E value) { return StorageCode(value); }

template <class E>
requires std::is_enum_v<E>
void FromText(const std::string& text, E& value) { value = ValueOf<E>(text); }

/// No value is the empty text.
template <class T>
std::string ToText(const std::optional<T>& value) {
  return value ? ToText(*value) : "";
}

template <class T>
void FromText(const std::string& text, std::optional<T>& value) {
  value.reset();
  if (!text.empty()) FromText(text, value.emplace());
}

/// The nested forms that the settings file holds.
Json JobjectFormat(const UserProperty& user);
Json ToJobject(const EventData& event);

/// The value of a custom property; null when it has none.
Json ToJson(const CustomUserProperty& property);

/// A variable from its prop object, which the shipped configuration, downloads and the tables share. Nothing for a
/// type that holds no values.
std::optional<X> ReadProp(const Json& prop);

}  // namespace remoteconfig
