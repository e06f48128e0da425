#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/JsonFwd.h"

class QvTopicConfig;
class TopicX;

enum class TopicValueType { INT, DOUBLE, BOOL, STRING, JSON };

/// The parsed object of a JSON value, shared by its readers until the next fetch. Null when there is none.
using TopicDocument = std::shared_ptr<const platform::Json>;

/// One remote-config topic: a set of values that the server decides together for each player.
class QvTopicData {
 public:
  /// `esKey` names the analytics parameter that reports the topic's values; a topic without one is not reported.
  QvTopicData(std::string_view name, std::string_view topicId, std::string_view esKey = {})
      : name_(name), topicId_(topicId), esKey_(esKey) {}
  QvTopicData(const QvTopicData&) = delete;
  QvTopicData& operator=(const QvTopicData&) = delete;

  /// What our own value files call the topic.
  std::string_view Name() const { return name_; }
  /// What the server calls it.
  std::string_view TopicId() const { return topicId_; }
  std::string_view ESKey() const { return esKey_; }

  /// The values, in the order in which they were declared.
  const std::vector<TopicX*>& Values() const { return values_; }
  TopicX* Find(std::string_view key) const;

  /// From now on the values are read from the SDK.
  void Init(std::shared_ptr<QvTopicConfig> config);
  /// Whether the server, rather than the shipped configuration, has decided this player's values.
  bool HasServedVariation() const;
  void RefreshJsonConfigByRemote();

  /// The values as the analytics parameter reports them: "5,,True".
  std::string GetESParamValue() const;
  /// Whether an integer, boolean or text value equals `text`. The other types equal nothing.
  bool CheckTopicValueEqual(std::string_view key, std::string_view text) const;
  std::string GetDescription() const;

 private:
  friend class TopicX;

  std::string_view name_;
  std::string_view topicId_;
  std::string_view esKey_;
  std::vector<TopicX*> values_;
  std::shared_ptr<QvTopicConfig> config_;
};

/// One declared value of a topic. It reads as its local value if it was given one, else as what the SDK holds for
/// this player, else as its built-in default.
class TopicX {
 public:
  /// What travels for a value: integers as doubles, JSON as its text.
  using Value = std::variant<double, bool, std::string>;

  TopicX(const TopicX&) = delete;
  TopicX& operator=(const TopicX&) = delete;

  TopicValueType ValueType() const { return type_; }
  std::string_view ValueKey() const { return key_; }
  const Value& ValueDefault() const { return default_; }

  /// Converts an entry of a values file. Throws std::invalid_argument when it is not of this value's type.
  Value ValueFrom(const platform::Json& json) const;
  void SetLocalValue(Value value) { local_ = std::move(value); }

 protected:
  TopicX(QvTopicData& topic, TopicValueType type, std::string_view key, Value defaultValue);

  int GetInt() const;
  double GetDouble() const;
  bool GetBool() const;
  std::string GetString() const;
  TopicDocument GetJson() const;

 private:
  friend class QvTopicData;

  void UpdateJsonConfig(std::string text) const;
  std::string ESField() const;

  const QvTopicData& topic_;
  TopicValueType type_;
  std::string_view key_;
  Value default_;
  std::optional<Value> local_;
  mutable TopicDocument jsonConfig_;
  mutable std::string parsedText_;
};

// A value is declared once, with its topic, key and default, and that declaration is its getter:
//
//   TopicInt RateLevel{QvCfgRate, "pop_rate_level", 21};
//   if (level == QvConfigManager::Instance().RateLevel()) ...

struct TopicInt : TopicX {
  TopicInt(QvTopicData& topic, std::string_view key, int value)
      : TopicX(topic, TopicValueType::INT, key, static_cast<double>(value)) {}
  int operator()() const { return GetInt(); }
};

/// An integer that its readers compare with millisecond time stamps.
struct TopicLong : TopicInt {
  using TopicInt::TopicInt;
  std::int64_t operator()() const { return GetInt(); }
};

/// An integer as it is declared and reported, of which the readers take any served fraction too.
struct TopicScale : TopicInt {
  using TopicInt::TopicInt;
  float operator()() const { return static_cast<float>(GetDouble()); }
};

struct TopicDouble : TopicX {
  TopicDouble(QvTopicData& topic, std::string_view key, double value)
      : TopicX(topic, TopicValueType::DOUBLE, key, value) {}
  double operator()() const { return GetDouble(); }
};

struct TopicBool : TopicX {
  TopicBool(QvTopicData& topic, std::string_view key, bool value) : TopicX(topic, TopicValueType::BOOL, key, value) {}
  bool operator()() const { return GetBool(); }
};

struct TopicText : TopicX {
  TopicText(QvTopicData& topic, std::string_view key, std::string_view value)
      : TopicX(topic, TopicValueType::STRING, key, std::string(value)) {}
  std::string operator()() const { return GetString(); }
};

/// A JSON object. Unlike the other types it may be read on the main thread only.
struct TopicObject : TopicX {
  TopicObject(QvTopicData& topic, std::string_view key, std::string_view defaultText = {})
      : TopicX(topic, TopicValueType::JSON, key, std::string(defaultText)) {}
  TopicDocument operator()() const { return GetJson(); }
};
