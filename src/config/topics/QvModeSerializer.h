#pragma once

#include <optional>
#include <string_view>

#include "platform/JsonFwd.h"

/// Evaluates a mode object, `{"mode": name, "param": ...}`, which a topic may hold in place of a plain value.
class QvModeSerializer {
 public:
  static constexpr std::string_view fixedMode = "fixed";                        // int
  static constexpr std::string_view fixedFloatMode = "fixed_float";             // float
  static constexpr std::string_view fixedStringMode = "fixed_string";           // std::string
  static constexpr std::string_view sequenceMode = "sequence";                  // std::vector<int>
  static constexpr std::string_view linearEquationMode = "a*t+b";               // float, from [a, b]
  static constexpr std::string_view linearEquationRandomMode = "random:a*n+b";  // a whole float, from [[a], [b1, b2]]

  /// Nothing when the mode does not yield a T, needs an argument and has none, or has a malformed "param". Only a mode
  /// that is missing or unknown is logged.
  template <class T>
  static std::optional<T> Serialize(const platform::Json& modeObject, std::optional<float> argument = std::nullopt);
};
