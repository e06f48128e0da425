#pragma once

#include <string_view>

/// An amount of an item. A negative `Num` marks a reward that is only shown, never granted.
struct Hint {
  int Id = 0;
  int Num = 0;

  bool operator==(const Hint&) const = default;

  /// Reads "item|count", or the same with another separator. Throws ConfigError for anything else.
  static Hint Parse(std::string_view text, char separator = '|');
};

/// A reward that is always given (a weight below 1) or is one candidate of a weighted draw.
struct RewardItem {
  int Id = 0;
  int Num = 0;
  int Weight = -1;

  bool operator==(const RewardItem&) const = default;
  bool IsFixed() const { return Weight < 1; }
  operator Hint() const { return {Id, Num}; }

  /// Reads "item|count|weight", of which the last two may be left out. Throws ConfigError for anything else.
  static RewardItem Parse(std::string_view text);
};
