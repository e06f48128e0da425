#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/JsonFwd.h"
#include "platform/OrderedMap.h"

namespace Analysis {

/// The parameters of an event as the outside services take them.
using TextMap = platform::OrderedMap<std::string, std::string>;

/// Each pair as "[key, value]", for the log.
std::string JoinPairs(const TextMap& pairs, std::string_view separator);

/// One parameter of an event: a text, a number, a flag or null.
class Value {
 public:
  /// An object or array, as JSON text. Only the event pipeline can carry one.
  struct Nested {
    std::string json;
    bool operator==(const Nested&) const = default;
  };
  using Variant = std::variant<std::nullptr_t, bool, int64_t, double, std::string, Nested>;

  Value(std::nullptr_t = nullptr) {}
  Value(std::same_as<bool> auto flag) : value_(flag) {}
  template <std::integral T>
  requires(!std::same_as<T, bool>) Value(T number) : value_(static_cast<int64_t>(number)) {}
  /// Keeps the float's own shortest digits: 0.1f is sent as 0.1.
  Value(float number);
  Value(double number) : value_(number) {}
  Value(std::string text) : value_(std::move(text)) {}
  Value(std::string_view text) : value_(std::string(text)) {}
  Value(const char* text) : value_(std::string(text)) {}
  Value(Nested nested) : value_(std::move(nested)) {}
  template <class T>
  Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}

  static Value FromJson(const platform::Json& json);
  platform::Json ToJson() const;
  /// "True" or "False" for a flag, and empty for null. Throws for a nested value.
  std::string ToText() const;
  const Variant& Get() const { return value_; }

  bool operator==(const Value&) const = default;

 private:
  Variant value_;
};

/// The parameters of an event, in order: `{{"level", 12}, {"source", "shop"}}`, or `params["coins"] = 200`.
class Params : public platform::OrderedMap<std::string, Value> {
 public:
  using OrderedMap::OrderedMap;

  /// Sets each of `others`; a field that is already there keeps its place.
  void Merge(const Params& others);

  /// The members of a JSON object.
  static Params FromJson(const platform::Json& object);
  platform::Json ToJson() const;
  std::string ToJsonText() const;
  /// Throws when a value is nested.
  TextMap ToTextMap() const;
};

}  // namespace Analysis
