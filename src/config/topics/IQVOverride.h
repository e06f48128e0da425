#pragma once

#include <functional>
#include <string_view>

#include "platform/JsonFwd.h"

/// Says whether a trigger of the override document holds.
class IQVOverrideCheck {
 public:
  virtual bool CheckNeedOverride(std::string_view topicId, std::string_view key,
                                 std::string_view triggerValue) const = 0;

 protected:
  ~IQVOverrideCheck() = default;
};

/// Lets topics rewrite rows of the configuration tables.
class IQVOverride {
 public:
  /// An override written in code: it works out new field values and hands them to TryOverrideConfigValues.
  using CustomOverride = std::function<void(IQVOverride&)>;

  /// A topic has at most one; the first wins.
  virtual void AddCustomOverrideConfig(std::string_view topicId, CustomOverride custom) = 0;
  /// Applies the overrides that are bound to one topic.
  virtual void TryOverride(std::string_view topicId) = 0;
  /// Writes `{"ROW KEY": {"field": value}}` into a table. Rows without fields are passed over.
  virtual void TryOverrideConfigValues(std::string_view configName, const platform::Json& overrideCells) = 0;

 protected:
  ~IQVOverride() = default;
};
