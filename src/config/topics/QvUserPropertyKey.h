#pragma once

#include <string_view>

/// The facts about a player by which the remote-config server picks cases. A feature reports one on the bus:
///
///     EventCenter::Send(EventKeys::EventTryChangeQvUserProperty, QvUserPropertyKey::MaxPay, 4.99f);
enum class QvUserPropertyKey {
  Level,          // int
  LevelLanguage,  // text
  Level1Score,    // float, like the five below
  Level5Score,
  Level8Score,
  Level16Score,
  Level21Score,
  Level31Score,
  Level16Hard,     // int
  AccumulatedPay,  // float: the price of one purchase
  MaxPay,          // float: the same
};

/// A user property as the SDK knows it.
struct QvUserPropertyInfo {
  enum class Type { Level, Text, Number };

  std::string_view name;
  Type type = Type::Number;
};

/// In the order of QvUserPropertyKey. The shipped configuration declares these: the SDK ignores any other.
inline constexpr QvUserPropertyInfo kQvUserProperties[] = {
    {"level", QvUserPropertyInfo::Type::Level},
    {"language", QvUserPropertyInfo::Type::Text},
    {"lv1_score"},
    {"lv5_score"},
    {"lv8_score"},
    {"lv16_score"},
    {"lv21_score"},
    {"lv31_score"},
    {"lv16_hard"},
    {"pay_level_accumulated_pay"},
    {"pay_level_maxpay"},
};
