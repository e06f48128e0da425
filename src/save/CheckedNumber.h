#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/JsonFwd.h"

/// The one reader of the stored numbers of the timed features. A saved file may hold anything: a value out of its
/// range, or not a whole number, is logged once a process for its key and reads as absent, never wrapped or used.
/// ADataPersistance::GetNumber reads a module's values through it.
namespace CheckedNumber {

/// `json` as a whole number in [low, high]; nothing for null, and nothing (logged) for anything else.
std::optional<int64_t> FromJson(const platform::Json& json, std::string_view key, int64_t low, int64_t high);
/// A decimal text as a whole number in [low, high]; nothing for an empty text, and nothing (logged) for anything else.
std::optional<int64_t> FromText(std::string_view text, std::string_view key, int64_t low, int64_t high);
/// A number of the stored settings that WriteLong wrote.
std::optional<int64_t> ReadLong(std::string_view key, int64_t low, int64_t high);
void WriteLong(std::string_view key, int64_t value);
/// `value` when it lies in [low, high]; nothing, logged, when it does not.
std::optional<int64_t> InRange(int64_t value, std::string_view key, int64_t low, int64_t high);
/// `values` when each lies in [low, high]; nothing, logged, when one does not.
std::optional<std::vector<int>> AllInRange(std::vector<int> values, std::string_view key, int64_t low, int64_t high);
/// Logs, once a process for each key, that its stored value is left out: one error line, which the release log keeps.
void LogOutOfRange(std::string_view key, std::string_view value);
/// Logs `message` for `key` only the first time a process sees that key, so a value read every frame is logged once.
void LogOnce(std::string_view key, const std::string& message);

/// The bounds that the stored numbers of the timed features share, one for each kind of number. The merge of a fetched
/// backup takes its reach from the same table, so that nothing it lets in is refused by a reader later.
inline constexpr int64_t kLatestTime = 4'102'444'800;  // 2100-01-01, in Unix seconds: a later stored time is damage
inline constexpr int kMostLevel = 1'000'000;           // a level number, or a count of levels
inline constexpr int kMostCount = 1'000'000;           // a count of draws, pop-ups, closes, times
inline constexpr int kMostItems = 100'000'000;         // how many of one item the bag holds, or play has gathered
inline constexpr int kMostId = 100'000'000;            // an id of a table row, an item or a letter

/// a + b, held at the ends of T's range instead of overflowing.
template <class T>
T SaturatingAdd(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
}

}  // namespace CheckedNumber
