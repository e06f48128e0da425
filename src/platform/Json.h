#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Fields.h"
#include "platform/JsonFwd.h"

namespace platform {

/// How much a document may hold. Parsing takes time in proportion to the text, whatever its shape.
struct JsonLimits {
  /// Of a server's reply: ample for the largest that the game's services send, and far short of what 16 MiB holds.
  static constexpr size_t kReplyValues = 200'000;
  static constexpr size_t kReplyMembers = 20'000;
  static constexpr int kReplyDepth = 64;

  /// Values of every kind, containers too; keys are not counted.
  size_t values = std::numeric_limits<size_t>::max();
  /// Of any one object.
  size_t members = std::numeric_limits<size_t>::max();
  /// Copying and printing a document recurse, so nesting must stay within the stack.
  int depth = 128;
  /// Asked now and then; true ends the parse, which then fails.
  bool (*cancelled)() = nullptr;

  /// The bounds above, and a parse that ends when the program begins to close.
  static JsonLimits Reply();
};

/// Parses `text`; nothing when it is not valid JSON.
std::optional<Json> ParseJson(std::string_view text);
/// Nothing, and why in `why`, when it is not valid JSON or goes beyond the limits.
std::optional<Json> ParseJson(std::string_view text, const JsonLimits& limits, std::string* why = nullptr);
/// A server's reply, within JsonLimits::Reply(). A refusal logs one error that names `what` and says why; the text is
/// never logged, for it may hold a token.
std::optional<Json> ParseReply(std::string_view text, std::string_view what);

/// The compact text of `json`. Bytes that are not UTF-8 are replaced rather than refused.
std::string JsonText(const Json& json);

/// `json` as a T; nothing when it has another shape.
template <class T>
std::optional<T> JsonAs(const Json& json) {
  try {
    return json.get<T>();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

/// The member `key` as a T; nothing when it is absent, null or of another shape, or `json` is no object.
template <class T>
std::optional<T> JsonMember(const Json& json, const std::string& key) {
  const auto member = json.find(key);
  if (member == json.end() || member->is_null()) return std::nullopt;
  return JsonAs<T>(*member);
}

}  // namespace platform

namespace nlohmann {

/// A record is an object of its fields. Members that are absent or null keep the record's defaults.
template <platform::HasFields Record>
struct adl_serializer<Record, void> {
  static void to_json(platform::Json& json, const Record& record) {
    json = platform::Json::object();
    platform::ForEachField(record, [&](std::string_view name, const auto& value) { json[std::string(name)] = value; });
  }
  static void from_json(const platform::Json& json, Record& record) {
    if (!json.is_object()) throw std::invalid_argument("a JSON object was expected");
    platform::ForEachField(record, [&](std::string_view name, auto& value) {
      const auto member = json.find(std::string(name));
      if (member != json.end() && !member->is_null()) value = member->get<std::remove_cvref_t<decltype(value)>>();
    });
  }
};

template <class T>
struct adl_serializer<std::optional<T>, void> {
  static void to_json(platform::Json& json, const std::optional<T>& value) {
    json = value ? platform::Json(*value) : platform::Json();
  }
  static void from_json(const platform::Json& json, std::optional<T>& value) {
    value = json.is_null() ? std::nullopt : std::optional<T>(json.get<T>());
  }
};

/// A map with number keys is an object too, its keys in decimal.
template <std::integral Key, class Value>
struct adl_serializer<std::map<Key, Value>, void> {
  static void to_json(platform::Json& json, const std::map<Key, Value>& map) {
    json = platform::Json::object();
    for (const auto& [key, value] : map) json[std::to_string(key)] = value;
  }
  static void from_json(const platform::Json& json, std::map<Key, Value>& map) {
    map.clear();
    for (const auto& [key, value] : json.get_ref<const platform::Json::object_t&>()) {
      map[static_cast<Key>(std::stoll(key))] = value.template get<Value>();
    }
  }
};

/// An integer takes a number that it can hold, cut to a whole one; a number beyond it is refused, for C++ leaves its
/// conversion undefined.
template <class Integer>
requires(std::integral<Integer> && !std::same_as<Integer, bool>) struct adl_serializer<Integer, void> {
  template <class BasicJson>
  static void to_json(BasicJson& json, Integer value) {
    ::nlohmann::to_json(json, value);
  }
  template <class BasicJson>
  static void from_json(const BasicJson& json, Integer& value) {
    if (json.is_number_float()) {
      const double number = json.template get_ref<const typename BasicJson::number_float_t&>();
      const double above = std::ldexp(1.0, std::numeric_limits<Integer>::digits);
      const double below = std::is_signed_v<Integer> ? -above - 1 : -1;
      if (!(number > below && number < above)) throw std::out_of_range("the number is beyond the integer's range");
    }
    ::nlohmann::from_json(json, value);
  }
};

}  // namespace nlohmann
