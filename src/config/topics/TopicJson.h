#pragma once

// What the derived getters read served documents and texts with.

#include <algorithm>
#include <stdexcept>

#include "config/tables/Hint.h"
#include "config/topics/QvModeSerializer.h"
#include "config/topics/QvTopicData.h"
#include "core/Logging.h"
#include "platform/Json.h"
#include "platform/Text.h"

// Conversions as forgiving as hand-written configuration needs: a number may be quoted, an integer may have a fraction
// (it is rounded), and any scalar is a text. Whatever else does not fit throws.

void ConvertJson(const Json& json, int& value);
void ConvertJson(const Json& json, std::int64_t& value);
void ConvertJson(const Json& json, float& value);
void ConvertJson(const Json& json, double& value);
void ConvertJson(const Json& json, bool& value);
void ConvertJson(const Json& json, std::string& value);
void ConvertJson(const Json& json, RewardItem& value);
template <class T>
T ConvertJson(const Json& json);

template <class T>
void ConvertJson(const Json& json, std::vector<T>& list) {
  for (const Json& element : json.get_ref<const Json::array_t&>()) list.push_back(ConvertJson<T>(element));
}

/// A std::map or an OrderedMap, with texts or numbers as its keys.
template <class Map, class Value = typename Map::mapped_type>
void ConvertJson(const Json& json, Map& map) {
  for (const auto& member : json.get_ref<const Json::object_t&>()) {
    const auto key = ConvertJson<typename Map::key_type>(Json(member.first));
    const bool added = map.emplace(key, ConvertJson<Value>(member.second)).second;
    if (!added) throw std::invalid_argument("the key " + member.first + " is given twice");
  }
}

template <HasFields Record>
void ConvertJson(const Json& json, Record& record) {
  record = json.get<Record>();
}

template <class T>
T ConvertJson(const Json& json) {
  T value{};
  ConvertJson(json, value);
  return value;
}

/// The integers of a text such as "5|3". Throws at a piece that is none.
std::vector<int> ParseIntegers(std::string_view text, char separator);

/// Cuts off the fraction; 0 for what an int cannot hold.
int TruncateToInt(double value);

/// The element at `index`, or at the nearest end; a zero value for an empty list.
template <class T>
T ElementClamped(const std::vector<T>& list, int index) {
  return list.empty() ? T{} : list[std::clamp(index, 0, static_cast<int>(list.size()) - 1)];
}

void LogWrongForm(std::string_view key, const std::exception& failure);

/// Parses a text value. When the served text makes `parse` throw, that is logged and the default text is parsed.
template <class Parse>
auto ParseOrDefault(const TopicText& value, Parse parse) {
  try {
    return parse(value());
  } catch (const std::exception& failure) {
    LogWrongForm(value.ValueKey(), failure);
    return parse(std::get<std::string>(value.ValueDefault()));
  }
}

/// A place in a topic's JSON value, which may well be missing:
///
///     TopicJson(NewCurrencyFirstAssets)["item"]["rocket"].Or(0)
///
/// What is missing reads as nothing; what has the wrong form is logged and reads as nothing too.
class TopicJson {
 public:
  explicit TopicJson(const TopicObject& value) : key_(value.ValueKey()), node_(value()) {}

  explicit operator bool() const { return node_ != nullptr; }
  TopicJson operator[](std::string_view member) const;
  /// The member whose name is that number.
  TopicJson operator[](int member) const { return (*this)[std::to_string(member)]; }
  /// The elements of an array.
  std::vector<TopicJson> Elements() const;
  TopicDocument AsObject() const { return node_ && node_->is_object() ? node_ : nullptr; }

  template <class T>
  std::optional<T> As() const {
    return Read([](const Json& json) { return ConvertJson<T>(json); });
  }
  template <class T>
  T Or(T fallback) const {
    return As<T>().value_or(std::move(fallback));
  }

  /// What `read` makes of the JSON here, unless it throws.
  template <class Reader>
  auto Read(Reader read) const -> std::optional<std::invoke_result_t<Reader, const Json&>> {
    if (!node_) return std::nullopt;
    try {
      return read(*node_);
    } catch (const std::exception& failure) {
      LogWrongForm(key_, failure);
      return std::nullopt;
    }
  }

  /// The result of the mode object here.
  template <class T>
  std::optional<T> Evaluate(std::optional<float> argument = std::nullopt) const {
    return node_ ? QvModeSerializer::Serialize<T>(*node_, argument) : std::nullopt;
  }

 private:
  TopicJson At(const Json* child) const;

  std::string_view key_;
  TopicDocument node_;
};
