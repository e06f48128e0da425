/*
 * Builds item amounts from the integers that SplitNumbers finds.
 */
#include "config/tables/Hint.h"

#include <fmt/core.h>

#include "config/tables/Columns.h"

Hint Hint::Parse(std::string_view text, char separator) {
  const std::vector<int> numbers = SplitNumbers(text, separator);
  // Numbers after the second are ignored: "3|5|9" gives item 3, count 5.
  if (numbers.size() < 2) throw ConfigError(fmt::format("\"{}\" is not an item and a count", text));
  return {numbers[0], numbers[1]};
}

RewardItem RewardItem::Parse(std::string_view text) {
  const std::vector<int> numbers = SplitNumbers(text, '|');
  // "7" alone leaves count 0 and weight -1.
  RewardItem reward{.Id = numbers[0]};
  if (numbers.size() > 1) reward.Num = numbers[1];
  if (numbers.size() > 2) reward.Weight = numbers[2];
  return reward;
}
