/*
 * Converts loosely typed JSON to C++ values and steps through nested documents. Numbers and
 * booleans are also accepted as text, and a value that cannot be converted throws, with
 * LogWrongForm there to report it. TopicJson places lead from a document to its members and
 * elements, sharing ownership of the whole on the way.
 */
#include "config/topics/TopicJson.h"

#include <cmath>
#include <limits>

namespace {

template <class T>
T Required(std::optional<T> value, const Json& json, std::string_view wanted) {
  if (!value) throw std::invalid_argument(fmt::format("{} is not {}", JsonText(json), wanted));
  return *value;
}

const std::string& TextOf(const Json& json) { return json.get_ref<const std::string&>(); }

template <class Integer>
bool Fits(double value) {
  // Derived from the minimum, a power of two that a double holds exactly; the largest 64-bit
  // integer would round up. For int the range is -2147483648 up to but not including 2147483648,
  // and NaN fails both comparisons.
  constexpr double kLimit = -static_cast<double>(std::numeric_limits<Integer>::min());
  return value >= -kLimit && value < kLimit;
}

std::optional<std::int64_t> IntegerOf(const Json& json) {
  if (json.is_string()) return Text::ParseLong(TextOf(json));
  if (!json.is_number() || !Fits<std::int64_t>(json.get<double>())) return std::nullopt;
  // Returned directly, because a double would lose digits beyond 2^53. Fractions are rounded
  // below, ties to even: 2.5 gives 2 and 3.5 gives 4.
  if (json.is_number_integer()) return json.get<std::int64_t>();
  return static_cast<std::int64_t>(Text::RoundHalfEven(json.get<double>()));
}

}  // namespace

void ConvertJson(const Json& json, std::int64_t& value) { value = Required(IntegerOf(json), json, "an integer"); }

void ConvertJson(const Json& json, int& value) {
  std::optional<std::int64_t> integer = IntegerOf(json);
  // Checked after rounding, so 2147483647.6, which rounds to 2147483648, is refused.
  if (integer && !Fits<int>(static_cast<double>(*integer))) integer.reset();
  value = static_cast<int>(Required(integer, json, "an integer"));
}

void ConvertJson(const Json& json, double& value) {
  value = json.is_string() ? Required(Text::ParseDouble(TextOf(json)), json, "a number") : json.get<double>();
}

void ConvertJson(const Json& json, float& value) { value = static_cast<float>(ConvertJson<double>(json)); }

void ConvertJson(const Json& json, bool& value) {
  if (json.is_string()) {
    value = Required(Text::ParseBool(TextOf(json)), json, "a boolean");
  } else {
    // Any number but zero counts as true, 0.5 included.
    value = json.is_number() ? json.get<double>() != 0 : json.get<bool>();
  }
}

void ConvertJson(const Json& json, std::string& value) {
  if (json.is_boolean()) {
    value = Text::ToString(json.get<bool>());
  } else if (json.is_number_float()) {
    value = Text::ToString(json.get<double>());
  } else {
    value = json.is_number() ? json.dump() : TextOf(json);
  }
}

void ConvertJson(const Json& json, RewardItem& value) { value = RewardItem::Parse(TextOf(json)); }

std::vector<int> ParseIntegers(std::string_view text, char separator) {
  // Wrapping the pieces in a JSON array gives them the same conversion as array elements that are
  // texts: "3,4" split at the comma yields 3 and 4.
  return ConvertJson<std::vector<int>>(Json(Text::Split(text, separator)));
}

// The range test comes first because casting a double that does not fit is undefined behaviour.
int TruncateToInt(double value) { return Fits<int>(value) ? static_cast<int>(value) : 0; }

void LogWrongForm(std::string_view key, const std::exception& failure) {
  Logging::Error("The remote value \"{}\" has the wrong form: {}", key, failure.what());
}

TopicJson TopicJson::At(const Json* child) const {
  TopicJson place = *this;
  // The new pointer refers to the child but shares ownership of the whole document, so a nested
  // place stays valid after its parent is gone. A JSON null is treated like an absent child.
  place.node_ = child && !child->is_null() ? TopicDocument(node_, child) : nullptr;
  return place;
}

TopicJson TopicJson::operator[](std::string_view member) const {
  const auto child = Read([&](const Json& json) -> const Json* {
    const auto& members = json.get_ref<const Json::object_t&>();
    const auto found = members.find(std::string(member));
    return found == members.end() ? nullptr : &found->second;
  });
  // A missing member and a read without a result both end as a place without a node.
  return At(child.value_or(nullptr));
}

std::vector<TopicJson> TopicJson::Elements() const {
  const auto collect = [this](const Json& json) {
    std::vector<TopicJson> elements;
    // A null element keeps its position: [1, null, 3] gives three places, the second without a
    // node.
    for (const Json& element : json.get_ref<const Json::array_t&>()) elements.push_back(At(&element));
    return elements;
  };
  return Read(collect).value_or(std::vector<TopicJson>{});
}
