/*
 * Funnels the reads by key through one path: GetJTokenData finds the member, TextForm gives its
 * text, and Parsed converts it. Parsed tells an absent member, which gives nothing, from an
 * unreadable one, which goes to Refuse and throws std::invalid_argument. The overloads for a
 * single value take numbers and booleans directly where they can, and the shape checks at the end
 * report through Refuse as well.
 */
#include "remoteconfig/services/DataExtensions.h"

#include <fmt/format.h>

#include <limits>

#include "platform/Json.h"
#include "platform/Text.h"

namespace DataExtensions {
namespace {

namespace Text = platform::Text;

// The message quotes at most 60 bytes of the text, so a whole document that is refused does not
// end up in it.
[[noreturn]] void Refuse(const std::string& text, std::string_view expected) {
  constexpr size_t kMostQuoted = 60;
  throw std::invalid_argument(fmt::format("'{}' is not {}", text.substr(0, kMostQuoted), expected));
}

// An empty text still counts as present: it goes to the parser and is not taken for a missing
// member.
template <class T>
std::optional<T> Parsed(const std::optional<std::string>& text, std::optional<T> (*parse)(std::string_view),
                        std::string_view expected) {
  if (!text) return std::nullopt;
  const std::optional<T> value = parse(*text);
  if (!value) Refuse(*text, expected);
  return value;
}

}  // namespace

// Invalid UTF-8 is written as the replacement character; the default handler of dump would throw.
std::string IndentedText(const Json& value) { return value.dump(2, ' ', false, Json::error_handler_t::replace); }

std::string TextForm(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return Text::ToString(value.get<bool>());
  // Fifteen digits hide binary rounding: 0.30000000000000004 becomes "0.3", and 2.0 becomes "2".
  if (value.is_number_float()) return fmt::format("{:.15G}", value.get<double>());
  return value.is_null() ? "" : IndentedText(value);
}

// The pointer leads into `json`, so it holds just as long as that object lives unchanged. On an
// array or a scalar, find returns end(), so a read by key finds nothing there and does not throw.
const Json* GetJTokenData(const Json& json, std::string_view key) {
  const auto member = json.find(std::string(key));
  return member == json.end() ? nullptr : &*member;
}

const Json* GetJsonDataObject(const Json& json, std::string_view key) {
  const Json* member = GetJTokenData(json, key);
  return member && member->is_object() ? member : nullptr;
}

std::optional<std::string> GetString(const Json& json, std::string_view key) {
  const Json* member = GetJTokenData(json, key);
  return member ? std::optional(TextForm(*member)) : std::nullopt;
}

std::optional<int> GetInt(const Json& json, std::string_view key) {
  return Parsed(GetString(json, key), Text::ParseInt, "an integer");
}

std::optional<int64_t> GetLong(const Json& json, std::string_view key) {
  return Parsed(GetString(json, key), Text::ParseLong, "an integer");
}

std::optional<double> GetDouble(const Json& json, std::string_view key) {
  return Parsed(GetString(json, key), Text::ParseDouble, "a number");
}

std::optional<bool> GetBool(const Json& json, std::string_view key) {
  return Parsed(GetString(json, key), Text::ParseBool, "a boolean");
}

std::string TextOf(const Json& json, std::string_view key) { return GetString(json, key).value_or(""); }

const Json& ObjectOf(const Json& json, std::string_view key) {
  // Allocated once and never freed, so the reference stays valid even while other statics are
  // destroyed at exit.
  static const auto& none = *new Json(Json::object());
  const Json* member = GetJsonDataObject(json, key);
  return member ? *member : none;
}

std::optional<double> GetDouble(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
  return value.is_number() ? value.get<double>() : Parsed(TextForm(value), Text::ParseDouble, "a number");
}

// 2.5 gives 2 and 3.5 gives 4. The range is tested after rounding and before the cast, since
// casting a double that does not fit is undefined: 2147483647.5 rounds up to 2147483648 and is
// refused. NaN fails both comparisons and is refused too.
std::optional<int> GetInt(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (!value.is_number() && !value.is_boolean()) return Parsed(TextForm(value), Text::ParseInt, "an integer");
  const double rounded = Text::RoundHalfEven(*GetDouble(value));
  const bool fits = rounded >= std::numeric_limits<int>::min() && rounded <= std::numeric_limits<int>::max();
  if (!fits) Refuse(TextForm(value), "a 32-bit integer");
  return static_cast<int>(rounded);
}

std::optional<bool> GetBool(const Json& value) {
  const std::string text = TextForm(value);
  return text.empty() ? std::nullopt : Parsed(text, Text::ParseBool, "a boolean");
}

const Json& AsObject(const Json& value) {
  if (!value.is_object()) Refuse(TextForm(value), "a JSON object");
  return value;
}

Json AsArray(const Json& value) {
  // Text that does not parse becomes null here and fails the test below, so the message can still
  // quote the original value.
  Json array = value.is_string() ? platform::ParseJson(TextForm(value)).value_or(Json()) : value;
  if (!array.is_array()) Refuse(TextForm(value), "a JSON array");
  return array;
}

// An absent member gives an empty array, but a null one is present and is refused by AsArray.
Json GetArray(const Json& json, std::string_view key) {
  const Json* member = GetJTokenData(json, key);
  return member ? AsArray(*member) : Json::array();
}

Json GetJObject(std::string_view text) {
  auto json = platform::ParseJson(text);
  if (!json || !json->is_object()) Refuse(std::string(text), "a JSON object");
  return std::move(*json);
}

// Does not throw on text of another shape, unlike AsArray. The elements go through TextForm, so
// [1, "a"] gives "1" and "a".
std::vector<std::string> GetStringList(std::string_view text) {
  std::vector<std::string> texts;
  if (const auto array = platform::ParseJson(text); array && array->is_array()) {
    for (const Json& element : *array) texts.push_back(TextForm(element));
  }
  return texts;
}

std::string ToJobjectNullableString(const std::vector<std::string>& texts) {
  return texts.empty() ? "" : IndentedText(texts);
}

void AddNonNullValue(Json& json, std::string_view key, Json value) {
  // Json's own empty() is false for any string, so texts are tested by their characters. It is
  // also false for numbers and booleans, so 0 and false are kept.
  const bool isEmpty = value.is_string() ? value.get_ref<const std::string&>().empty() : value.empty();
  if (!isEmpty) json[std::string(key)] = std::move(value);
}

// Works on one level: {"a": {"b": null}} stays as it is, because the value of "a" is not empty.
Json NonNull(const Json& object) {
  Json kept = Json::object();
  for (const auto& [key, value] : object.items()) AddNonNullValue(kept, key, value);
  return kept;
}

}  // namespace DataExtensions
