/*
 * Converts event parameters between their typed form, JSON for the pipeline and plain text for the
 * outside services. Params applies the conversions of Value field by field and keeps the order of
 * the fields.
 */
#include "services/analytics/Params.h"

#include "platform/Json.h"
#include "platform/Text.h"

namespace Analysis {

using namespace platform;

std::string JoinPairs(const TextMap& pairs, std::string_view separator) {
  std::vector<std::string> texts;
  for (const auto& [key, value] : pairs) texts.push_back("[" + key + ", " + value + "]");
  return Text::Join(texts, separator);
}

// Widening 0.1f directly would give 0.10000000149011612; going through its text gives the double
// 0.1. If the text does not parse, the widened number is used.
Value::Value(float number) : value_(Text::ParseDouble(Text::ToString(number)).value_or(number)) {}

Value Value::FromJson(const Json& json) {
  if (json.is_boolean()) return json.get<bool>();
  // Must come before is_number, which is also true for integers and would turn 12 into a double.
  if (json.is_number_integer()) return json.get<int64_t>();
  if (json.is_number()) return json.get<double>();
  if (json.is_string()) return json.get<std::string>();
  return json.is_null() ? Value() : Nested{JsonText(json)};
}

Json Value::ToJson() const {
  return std::visit(
      []<class T>(const T& value) {
        if constexpr (std::is_same_v<T, Nested>) {
          // The stored text is parsed again, so that it is embedded as an object or array and not
          // as a quoted string. Text that does not parse becomes null.
          return ParseJson(value.json).value_or(Json());
        } else {
          return Json(value);
        }
      },
      value_);
}

std::string Value::ToText() const {
  return std::visit(
      []<class T>(const T& value) -> std::string {
        if constexpr (std::is_same_v<T, Nested>) {
          throw std::invalid_argument("A nested event parameter has no text form");
        } else if constexpr (std::is_null_pointer_v<T>) {
          return {};
        } else {
          return Text::ToString(value);
        }
      },
      value_);
}

void Params::Merge(const Params& others) {
  for (const auto& [name, value] : others) insert_or_assign(name, value);
}

Params Params::FromJson(const Json& object) {
  Params params;
  for (const auto& [name, value] : object.items()) params[name] = Value::FromJson(value);
  return params;
}

Json Params::ToJson() const {
  Json object = Json::object();
  for (const auto& [name, value] : *this) object[name] = value.ToJson();
  return object;
}

std::string Params::ToJsonText() const { return JsonText(ToJson()); }

TextMap Params::ToTextMap() const {
  TextMap texts;
  // One nested value throws out of the loop, so the caller gets no partial map.
  for (const auto& [name, value] : *this) texts[name] = value.ToText();
  return texts;
}

}  // namespace Analysis
