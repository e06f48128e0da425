/*
 * Pairs ToText and FromText for the types that are stored as text, with JSON objects for users and
 * events besides. Composite types are built as a Json tree and written out indented; reading goes
 * through the lenient getters of DataExtensions, and text that must convert but does not throws.
 * Several readers add to the value they are given without clearing it, so they expect a fresh one.
 * Some forms write an empty value as empty text, and their readers return early on it.
 */
#include "remoteconfig/services/StoredForms.h"

#include "platform/Json.h"
#include "platform/Text.h"
#include "remoteconfig/services/DataExtensions.h"

namespace remoteconfig {
namespace {

using namespace DataExtensions;
namespace Text = platform::Text;

// Writing and reading share this pattern. Its smallest unit is the second, so a fraction of a
// second is lost in storage.
constexpr std::string_view kDatePattern = "MM/dd/yyyy HH:mm:ss";
// Time spans are counted in milliseconds but stored in ticks: 1500 ms is written as "15000000".
// Reading divides again and drops any remainder below a millisecond.
constexpr int64_t kTicksPerMillisecond = 10'000;
/// In the order of the alternatives of XValue, and of a member's value.
constexpr const char* kPropTypes[] = {"string", "double", "boolean", "buff"};

// Turns a failed parse into an exception that quotes the text, for forms that have no sensible
// fallback.
template <class T>
T Required(std::optional<T> value, const std::string& text) {
  if (!value) throw std::invalid_argument("cannot read '" + text + "'");
  return *value;
}

std::string TextUnlessEmpty(const Json& json) { return json.empty() ? "" : IndentedText(json); }

// Plain values are stored as text whatever their type, which is why a type name is written beside
// them. The overload below, for groups, gives an array instead.
Json PropValue(const auto& plain) { return ToText(plain); }

Json PropValue(const MembersValue& members) {
  Json group = Json::array();
  for (const auto& [name, value] : members.memberMap) {
    // A number 1.5 named "speed" becomes {"buff_name": "speed", "buff_value": "1.5", "buff_type":
    // "double"}. The type name is looked up by the variant's index, so kPropTypes must keep the
    // order of the alternatives.
    group.push_back({{"buff_name", name},
                     {"buff_value", std::visit([](const auto& plain) { return ToText(plain); }, value)},
                     {"buff_type", kPropTypes[value.index()]}});
  }
  return group;
}

// An absent value reads as an empty text, 0 or false, but one that does not convert throws.
// Members of another type are skipped, and a "url" is kept as a plain text, so it would be written
// back as "string".
MembersValue ReadMembers(const Json& group) {
  MembersValue members;
  for (const Json& member : AsArray(group)) {
    const std::string name = TextOf(member, "buff_name");
    const std::string type = TextOf(member, "buff_type");
    if (type == "string" || type == "url") members.memberMap.Put({name, TextOf(member, "buff_value")});
    if (type == "double") members.memberMap.Put({name, GetDouble(member, "buff_value").value_or(0)});
    if (type == "boolean") members.memberMap.Put({name, GetBool(member, "buff_value").value_or(false)});
  }
  return members;
}

Json JsonArrayFromList(const std::vector<EventTopicData>& topics) {
  Json array = Json::array();
  for (const auto& [topicId, caseId, type] : topics) {
    // Empty ids are left out of the object; reading them back with TextOf gives the empty text
    // again.
    array.push_back(NonNull({{"dungeon_id", topicId}, {"npc_id", caseId}, {"dungeon_type", ToText(type)}}));
  }
  return array;
}

Json StatusesObject(const EventSampleStatuses& statuses) {
  Json object = Json::object();
  for (const auto& [name, isSampled] : statuses) object[name] = isSampled;
  return object;
}

EventSampleStatuses ReadStatuses(const Json& object) {
  EventSampleStatuses statuses;
  // The key comes from the object itself, so GetBool either has a value or throws, and the
  // dereference holds.
  for (const auto& member : object.items()) statuses.Put({member.key(), *GetBool(object, member.key())});
  return statuses;
}

Json RatiosObject(const std::vector<SampleRatio::EventSampleRatio>& ratios) {
  Json object = Json::object();
  // An event without a ratio is left out altogether, while a ratio of 0 is written.
  for (const auto& [name, ratio] : ratios) AddNonNullValue(object, name, ratio);
  return object;
}

std::vector<SampleRatio::EventSampleRatio> ReadRatios(const Json& object) {
  std::vector<SampleRatio::EventSampleRatio> ratios;
  for (const auto& member : object.items()) ratios.push_back({member.key(), GetDouble(object, member.key())});
  return ratios;
}

// An absent value gives nothing for a number, boolean or level, but an empty text for a string.
// STRING leaves the switch for the return at the end, which also catches a type with no case of
// its own.
std::optional<CustomUserProperty::Value> ReadCustomValue(const Json& property, std::string_view key, ContentType type) {
  switch (type) {
    case ContentType::NUMBER:
      return GetDouble(property, key);
    case ContentType::BOOLEAN:
      return GetBool(property, key);
    case ContentType::LEVEL:
      return GetInt(property, key);
    case ContentType::STRING:
      break;
  }
  return TextOf(property, key);
}

}  // namespace

std::string ToText(const std::string& value) { return value; }
std::string ToText(bool value) { return Text::ToString(value); }
std::string ToText(int value) { return Text::ToString(value); }
std::string ToText(double value) { return Text::ToString(value); }
std::string ToText(DateTime value) { return value.Format(kDatePattern); }
std::string ToText(TimeSpan value) { return Text::ToString(value.count() * kTicksPerMillisecond); }
std::string ToText(const Names& value) { return ToJobjectNullableString(value); }

void FromText(const std::string& text, std::string& value) { value = text; }
// Empty text reads as false. The number readers below pass it to the parser, and throw if that
// yields nothing.
void FromText(const std::string& text, bool& value) { value = GetBool(text).value_or(false); }
void FromText(const std::string& text, int& value) { value = Required(Text::ParseInt(text), text); }
void FromText(const std::string& text, double& value) { value = Required(Text::ParseDouble(text), text); }
void FromText(const std::string& text, DateTime& value) {
  value = Required(DateTime::ParseExact(text, kDatePattern), text);
}
void FromText(const std::string& text, TimeSpan& value) {
  value = TimeSpan(Required(Text::ParseLong(text), text) / kTicksPerMillisecond);
}
// Text that holds no array gives an empty list and does not throw.
void FromText(const std::string& text, Names& value) { value = GetStringList(text); }

// Plain properties come first and groups after them, whatever their order in the map: a text "a",
// a group "g" and a number "b" are written as a, b, g.
std::string ToText(const XMap& value) {
  Json plainProps = Json::array();
  Json membersProps = Json::array();
  for (const X& x : value) {
    // The type is taken from the first value below, so a property without values has to be skipped
    // here.
    if (x.values.empty()) continue;
    Json values = Json::array();
    for (const XValue& one : x.values)
      values.push_back(std::visit([](const auto& held) { return PropValue(held); }, one));
    const char* type = kPropTypes[x.values.front().index()];
    const char* id = x.strategy == Strategy::RANDOM ? "select" : "sure";
    if (std::holds_alternative<MembersValue>(x.values.front())) {
      membersProps.push_back({{"prop_type", type}, {"prop_id", id}, {"prop_name", x.key}, {"prop_values", values}});
    } else {
      plainProps.push_back({{"prop_values", values}, {"prop_name", x.key}, {"prop_type", type}, {"prop_id", id}});
    }
  }
  plainProps.insert(plainProps.end(), membersProps.begin(), membersProps.end());
  return TextUnlessEmpty(plainProps);
}

std::optional<X> ReadProp(const Json& prop) {
  const std::string type = TextOf(prop, "prop_type");
  // An unknown type is passed over before its values are looked at, so their shape cannot make the
  // read fail.
  if (std::ranges::find(kPropTypes, type) == std::end(kPropTypes)) return std::nullopt;

  X x{.key = TextOf(prop, "prop_name"),
      .strategy = TextOf(prop, "prop_id") == "select" ? Strategy::RANDOM : Strategy::SOLE};
  // at() throws when "prop_values" is missing, in contrast to the name and strategy, which fall
  // back to an empty text and SOLE.
  for (const Json& element : AsArray(prop.at("prop_values"))) {
    const std::string text = TextForm(element);
    if (type == "string") x.values.emplace_back(text);
    if (type == "double") x.values.emplace_back(Required(Text::ParseDouble(text), text));
    if (type == "boolean") x.values.emplace_back(Required(Text::ParseBool(text), text));
    if (type == "buff") x.values.emplace_back(ReadMembers(element));
  }
  return x;
}

void FromText(const std::string& text, XMap& value) {
  if (text.empty()) return;
  // The text turns into a JSON string on the way in, which AsArray then parses. An entry that is
  // no object throws, while one of an unknown type is left out.
  for (const Json& prop : AsArray(text)) {
    if (auto x = ReadProp(AsObject(prop))) value.Put(std::move(*x));
  }
}

// Version 3 with "price" at index 1 is written as {"v": 3, "k": {"price": 1}}.
std::string ToText(const TopicParams& value) {
  Json indexes = Json::object();
  for (const auto& [name, index] : value.nameToParamKeyMap) indexes[name] = index;
  return IndentedText({{"v", value.version}, {"k", indexes}});
}

void FromText(const std::string& text, TopicParams& value) {
  const Json json = GetJObject(text);
  // The indexes are required, so a missing "k" throws, whereas a missing version or a null index
  // reads as 0.
  const Json& indexes = AsObject(json.at("k"));
  value.version = GetInt(json, "v").value_or(0);
  for (const auto& [name, index] : indexes.items()) value.nameToParamKeyMap.Put({name, GetInt(index).value_or(0)});
}

std::string ToText(const std::vector<EventTopicData>& value) { return TextUnlessEmpty(JsonArrayFromList(value)); }

void FromText(const std::string& text, std::vector<EventTopicData>& value) {
  if (text.empty()) return;
  for (const Json& topic : AsArray(text)) {
    // Braces evaluate from left to right, so AsObject checks the entry before its other members
    // are read. The type is then filled in on the element just added.
    value.push_back({TextOf(AsObject(topic), "dungeon_id"), TextOf(topic, "npc_id")});
    FromText(TextOf(topic, "dungeon_type"), value.back().topicType);
  }
}

std::string ToText(const std::map<int, std::string>& value) { return TextUnlessEmpty(value); }

void FromText(const std::string& text, std::map<int, std::string>& value) {
  if (text.empty()) return;
  const Json json = GetJObject(text);
  for (const auto& [index, parameter] : json.items())
    value[Required(Text::ParseInt(index), index)] = TextForm(parameter);
}

std::string ToText(const SampleStatus& value) {
  Json json = {{"example", value.isSampleEventDefault}};
  if (!value.appEvents.empty()) json["local"]["local_task"] = StatusesObject(value.appEvents);
  // The array is present as soon as there are app events or topics, and can stay empty: topics
  // without events are skipped below. With neither, the text holds just "example".
  if (!value.appEvents.empty() || !value.topics.empty()) json["dungeon"] = Json::array();
  for (const auto& [topicId, events] : value.topics) {
    if (!events.empty())
      json["dungeon"].push_back(NonNull({{"dungeon_id", topicId}, {"dungeon_path", StatusesObject(events)}}));
  }
  return IndentedText(json);
}

void FromText(const std::string& text, SampleStatus& value) {
  const Json json = GetJObject(text);
  // A missing default means that events are sampled. The nested ObjectOf calls below turn a
  // missing level into an empty object, so they yield no statuses and do not fail.
  value.isSampleEventDefault = GetBool(json, "example").value_or(true);
  value.appEvents = ReadStatuses(ObjectOf(ObjectOf(json, "local"), "local_task"));
  for (const Json& topic : GetArray(json, "dungeon")) {
    value.topics.Put({TextOf(AsObject(topic), "dungeon_id"), ReadStatuses(ObjectOf(topic, "dungeon_path"))});
  }
}

std::string ToText(const SampleRatio& value) {
  // Both groups are written even when empty, unlike the two ratios at the end, which appear when
  // they are set.
  Json json = {{"app", RatiosObject(value.appEventSampleRatios)}, {"topic", Json::object()}};
  for (const auto& [topicId, ratios] : value.topicSampleRatios) {
    if (!ratios.empty()) json["topic"][topicId] = RatiosObject(ratios);
  }
  AddNonNullValue(json, "DefaultRatio", value.defaultRatio);
  AddNonNullValue(json, "UserSampleRatio", value.userSampleRatio);
  return IndentedText(json);
}

void FromText(const std::string& text, SampleRatio& value) {
  const Json json = GetJObject(text);
  value.defaultRatio = GetDouble(json, "DefaultRatio");
  value.userSampleRatio = GetDouble(json, "UserSampleRatio");
  value.appEventSampleRatios = ReadRatios(ObjectOf(json, "app"));
  const Json& topics = ObjectOf(json, "topic");
  for (const auto& topic : topics.items()) {
    // A topic whose member is not an object is still added, with an empty list of ratios.
    value.topicSampleRatios.push_back({topic.key(), ReadRatios(ObjectOf(topics, topic.key()))});
  }
}

// Keeps the value's own JSON type, so a number stays a number here. A property without a value
// gives null, which NonNull then drops from the stored object.
Json ToJson(const CustomUserProperty& property) {
  return property.value ? std::visit([](const auto& held) { return Json(held); }, *property.value) : Json();
}

std::string ToText(const CustomUserProperties& value) {
  Json json = {{"v", value.version}};
  for (const CustomUserProperty& property : value.properties) {
    // The first push_back creates the array, so without properties there is no such member, and
    // GetArray reads that as an empty list.
    json["Properties"].push_back(
        NonNull({{"id", property.name}, {"desc", ToJson(property)}, {"c_type", ToText(property.contentType)}}));
  }
  return IndentedText(json);
}

void FromText(const std::string& text, CustomUserProperties& value) {
  const Json json = GetJObject(text);
  value.version = GetInt(json, "v").value_or(0);
  for (const Json& property : GetArray(json, "Properties")) {
    // The type is read first, because it decides how "desc" is converted.
    const auto type = ValueOf<ContentType>(TextOf(AsObject(property), "c_type"));
    value.properties.Put({TextOf(property, "id"), type, ReadCustomValue(property, "desc", type)});
  }
  // The compact form, which is read but never written.
  for (const auto& member : ObjectOf(json, "p").items()) {
    // In this form the name is the member's key, and "v" holds a property's value, whereas "v" at
    // the top level is the version.
    const auto type = ValueOf<ContentType>(TextOf(AsObject(member.value()), "ct"));
    value.properties.Put({member.key(), type, ReadCustomValue(member.value(), "v", type)});
  }
}

std::string ToText(const CustomAudiencePropertyMetas& value) {
  Json metas = Json::array();
  for (const auto& [field, type, selectValues] : value) {
    Json meta = NonNull({{"select_level", field}, {"desc", ToText(type)}});
    // A field without select values gets no "value" member at all.
    for (const std::string& selectValue : selectValues) meta["value"].push_back(Json{{"level", selectValue}});
    metas.push_back(std::move(meta));
  }
  // An empty list is written as "[]" and not as empty text, which the reader below would refuse.
  return IndentedText(metas);
}

void FromText(const std::string& text, CustomAudiencePropertyMetas& value) {
  for (const Json& meta : AsArray(text)) {
    value.push_back({TextOf(AsObject(meta), "select_level"), ValueOf<ContentType>(TextOf(meta, "desc"))});
    for (const Json& selectValue : GetArray(meta, "value")) {
      value.back().selectValues.push_back(TextOf(AsObject(selectValue), "level"));
    }
  }
}

// Numbers and booleans keep their JSON type, and other fields go in as text. Zero and false are
// written, empty texts are not. The Disclosure argument is ignored, so a field is included
// whatever its disclosure.
Json JobjectFormat(const UserProperty& user) {
  Json json = Json::object();
  ForEachUserProperty([&]<class T>(Setting<T> setting, auto field, Disclosure) {
    if constexpr (std::is_arithmetic_v<T>) {
      AddNonNullValue(json, setting.key, user.*field);
    } else {
      AddNonNullValue(json, setting.key, ToText(user.*field));
    }
  });
  return json;
}

// Visits the same list of fields as JobjectFormat, so a field added there is both written and
// read. An absent member arrives as empty text, which the reader for the field's type then
// handles.
void FromText(const std::string& text, UserProperty& value) {
  const Json json = GetJObject(text);
  ForEachUserProperty([&](auto setting, auto field, Disclosure) { FromText(TextOf(json, setting.key), value.*field); });
}

Json ToJobject(const EventData& event) {
  Json json = {{"fix_task", event.needToFix},
               {"task_name", event.eventName},
               {"task_type", ToText(event.eventType)},
               {"task_timestamp", ToText(event.timestamp)},
               {"subtask_version", event.paramsVersion}};
  // The members above are written in any case; these are added when they hold something, so a
  // count of 0 stays but an empty session id goes. The topics travel as a JSON array, while the
  // parameter map is put in as text.
  json.update(NonNull({{"finished_task_count", event.countId},
                       {"task_id", event.eventId},
                       {"dungeon_task_info", JsonArrayFromList(event.topicDataList)},
                       {"subtask_ids", event.objectsIds},
                       {"subtask_progress", ToText(event.paramIndexToValueMap)},
                       {"task_value", event.eventValue},
                       {"trigger_sid", event.sessionUuid},
                       {"nw", event.adNetwork},
                       {"oc", ToText(event.occasionType)}}));
  return json;
}

}  // namespace remoteconfig
