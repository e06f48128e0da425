/*
 * Turns stored JSON or text into whole numbers within given bounds, or into nothing. ReadLong
 * passes the stored text to FromText, which parses it and leaves the range check to FromJson.
 * Refused values end in LogOutOfRange and so in LogOnce, whose set of keys the whole process
 * shares, so a key's second message is dropped even when its text differs.
 */
#include "save/CheckedNumber.h"

#include <cmath>
#include <mutex>
#include <set>
#include <string>

#include "core/Logging.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Text.h"

namespace CheckedNumber {

void LogOnce(std::string_view key, const std::string& message) {
  static std::mutex guard;
  static std::set<std::string, std::less<>> logged;
  {
    // The lock covers the set alone and is released before the message is logged.
    const std::scoped_lock lock(guard);
    if (!logged.emplace(key).second) return;
  }
  Logging::Error(message);
}

void LogOutOfRange(std::string_view key, std::string_view value) {
  LogOnce(key, fmt::format("The stored {} is left out: {} is no value it can hold", key, value.substr(0, 80)));
}

std::optional<int64_t> InRange(int64_t value, std::string_view key, int64_t low, int64_t high) {
  if (low <= value && value <= high) return value;
  LogOutOfRange(key, std::to_string(value));
  return std::nullopt;
}

std::optional<std::vector<int>> AllInRange(std::vector<int> values, std::string_view key, int64_t low, int64_t high) {
  for (const int value : values) {
    if (value < low || value > high) {
      LogOutOfRange(key, std::to_string(value));
      return std::nullopt;
    }
  }
  return values;
}

std::optional<int64_t> FromJson(const platform::Json& json, std::string_view key, int64_t low, int64_t high) {
  if (json.is_null()) return std::nullopt;
  std::optional<int64_t> value;
  if (json.is_number_unsigned()) {
    // An unsigned value above the int64_t maximum would turn negative in the conversion, so it
    // leaves value unset and is refused at the end.
    if (json.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) value = json.get<int64_t>();
  } else if (json.is_number_integer()) {
    value = json.get<int64_t>();
  } else if (json.is_number_float()) {
    // A whole number written as such, "3.0"; no fraction.
    const double number = json.get<double>();
    // With bounds 0 to 10, 3.0 becomes 3, while 3.5 and 11.0 leave value unset.
    if (std::isfinite(number) && number == std::trunc(number) && number >= static_cast<double>(low) &&
        number <= static_cast<double>(high))
      value = static_cast<int64_t>(number);
  }
  if (value && low <= *value && *value <= high) return value;
  LogOutOfRange(key, platform::JsonText(json));
  return std::nullopt;
}

std::optional<int64_t> FromText(std::string_view text, std::string_view key, int64_t low, int64_t high) {
  if (text.empty()) return std::nullopt;
  const auto parsed = platform::ParseJson(text);
  // A text of null is not a number, so it is logged here, whereas FromJson passes over null
  // silently.
  if (parsed && parsed->is_number()) return FromJson(*parsed, key, low, high);
  LogOutOfRange(key, text);
  return std::nullopt;
}

std::optional<int64_t> ReadLong(std::string_view key, int64_t low, int64_t high) {
  return FromText(platform::Prefs::GetString(key), key, low, high);
}

void WriteLong(std::string_view key, int64_t value) { platform::Prefs::SetString(key, std::to_string(value)); }

}  // namespace CheckedNumber
