/*
 * Encodes values that the preferences have no type for. Bools become the ints 1 and 0, and 64-bit
 * numbers two ints under suffixed keys. Arrays become Base64 text whose first byte names the
 * element type, so that a getter can refuse an array of another kind. An unreadable array is
 * logged and reads as empty, while the defaults apply only to an absent key.
 */
#include "save/SettingsX.h"

#include <bit>

#include "core/Logging.h"
#include "platform/Crypto.h"
#include "platform/Prefs.h"
#include "platform/Text.h"

namespace SettingsX {
namespace {

constexpr size_t kItemBytes = 4;
// Each length has to fit in one header byte.
constexpr int kMaxEntryLength = 255;
// Even the lone type byte of an empty list takes four Base64 characters.
constexpr size_t kMinHeaderCharacters = 4;

std::string LowKey(const std::string& key) { return key + "_lowBits"; }
std::string HighKey(const std::string& key) { return key + "_highBits"; }
int LowHalf(int64_t value) { return static_cast<int>(value); }
int HighHalf(int64_t value) { return static_cast<int>(value >> 32); }

template <class T>
std::vector<T> Corrupt(const std::string& key) {
  Logging::Error("Corrupt preference file for {}", key);
  return {};
}

template <class T>
void SetNumbers(const std::string& key, ArrayType type, const std::vector<T>& items) {
  std::string bytes(1, static_cast<char>(type));
  for (const T item : items) {
    const auto bits = std::bit_cast<uint32_t>(item);
    // The lowest byte goes first: 258 becomes the bytes 2, 1, 0, 0. GetNumbers reassembles them in
    // the same order.
    for (size_t i = 0; i < kItemBytes; ++i) bytes.push_back(static_cast<char>(bits >> (8 * i)));
  }
  Prefs::SetString(key, Crypto::Base64Encode(bytes));
}

template <class T>
std::vector<T> GetNumbers(const std::string& key, ArrayType type, std::string_view typeName) {
  const auto bytes = Crypto::Base64Decode(Prefs::GetString(key));
  // One type byte plus whole items leaves a remainder of 1; an empty array, being just the type
  // byte, passes too.
  if (!bytes || bytes->size() % kItemBytes != 1) return Corrupt<T>(key);
  if (bytes->front() != static_cast<char>(type)) {
    Logging::Error("{} is not a {} array", key, typeName);
    return {};
  }
  std::vector<T> items;
  for (size_t offset = 1; offset < bytes->size(); offset += kItemBytes) {
    uint32_t bits = 0;
    for (size_t i = 0; i < kItemBytes; ++i) bits |= uint32_t{static_cast<uint8_t>((*bytes)[offset + i])} << (8 * i);
    items.push_back(std::bit_cast<T>(bits));
  }
  return items;
}

}  // namespace

void SetBool(const std::string& key, bool value) { Prefs::SetInt(key, value ? 1 : 0); }

bool GetBool(const std::string& key, bool defaultValue) { return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1; }

void SetLong(const std::string& key, int64_t value) {
  Prefs::SetInt(LowKey(key), LowHalf(value));
  Prefs::SetInt(HighKey(key), HighHalf(value));
}

int64_t GetLong(const std::string& key, int64_t defaultValue) {
  // The low half must be widened as unsigned. 4294967295 is stored as low -1 and high 0; with sign
  // extension the low half would overwrite the high bits and give -1.
  const auto low = static_cast<uint32_t>(Prefs::GetInt(LowKey(key), LowHalf(defaultValue)));
  const int64_t high = Prefs::GetInt(HighKey(key), HighHalf(defaultValue));
  return high << 32 | low;
}

void DeleteLong(const std::string& key) {
  Prefs::DeleteKey(LowKey(key));
  Prefs::DeleteKey(HighKey(key));
}

void SetIntArray(const std::string& key, const std::vector<int>& items) { SetNumbers(key, ArrayType::Int32, items); }

std::vector<int> GetIntArray(const std::string& key) {
  if (!Prefs::HasKey(key)) return {};
  return GetNumbers<int>(key, ArrayType::Int32, "Int32");
}

void SetFloatArray(const std::string& key, const std::vector<float>& items) {
  SetNumbers(key, ArrayType::Float, items);
}

std::vector<float> GetFloatArray(const std::string& key, float defaultValue, size_t defaultSize) {
  if (!Prefs::HasKey(key)) return std::vector(defaultSize, defaultValue);
  return GetNumbers<float>(key, ArrayType::Float, "Float");
}

bool SetStringArray(const std::string& key, const std::vector<std::string>& items) {
  std::string header(1, static_cast<char>(ArrayType::String));
  for (const std::string& item : items) {
    const int length = Text::Utf16Length(item);
    if (length > kMaxEntryLength) {
      Logging::Error("Strings cannot be longer than 255 characters when setting {}", key);
      // One overlong item rejects the whole list before anything is written, so the earlier value
      // stays.
      return false;
    }
    header.push_back(static_cast<char>(length));
  }
  // The items "ab" and "c" give a header of the type byte, 2 and 1, followed by "|abc". Lengths
  // count UTF-16 units, not bytes.
  Prefs::SetString(key, Crypto::Base64Encode(header) + "|" + Text::Join(items, ""));
  return true;
}

std::vector<std::string> GetStringArray(const std::string& key, const std::string& defaultValue, size_t defaultSize) {
  if (!Prefs::HasKey(key)) return std::vector(defaultSize, defaultValue);

  const std::string text = Prefs::GetString(key);
  // Base64 never contains "|", so the first one ends the header even when an item has the same
  // character.
  const size_t separator = text.find('|');
  if (separator == text.npos || separator < kMinHeaderCharacters) return Corrupt<std::string>(key);
  const auto header = Crypto::Base64Decode(text.substr(0, separator));
  if (!header || header->empty()) return Corrupt<std::string>(key);
  if (header->front() != static_cast<char>(ArrayType::String)) {
    Logging::Error("{} is not a string array", key);
    return {};
  }

  const std::u16string entries = Text::ToUtf16(text.substr(separator + 1));
  std::u16string_view rest = entries;
  std::vector<std::string> items;
  // Reading each length as uint8_t restores values above 127, which a signed char would turn
  // negative.
  for (const uint8_t length : header->substr(1)) {
    if (length > rest.size()) return Corrupt<std::string>(key);
    items.push_back(Text::ToUtf8(rest.substr(0, length)));
    rest.remove_prefix(length);
  }
  return items;
}

}  // namespace SettingsX
