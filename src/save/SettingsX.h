#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Encodings of the value kinds that the stored settings have no type for. They are the form of the data on players'
/// devices and must not change. An unreadable array is logged and reads as empty.
namespace SettingsX {

/// The first byte of every encoded array. Only Float, Int32 and String are in use.
enum class ArrayType : uint8_t { Float, Int32, Bool, String, Vector2, Vector3, Quaternion, Color };

/// An int: 1 is true, anything else false.
void SetBool(const std::string& key, bool value);
bool GetBool(const std::string& key, bool defaultValue = false);

/// Two ints, under key + "_lowBits" and key + "_highBits".
void SetLong(const std::string& key, int64_t value);
int64_t GetLong(const std::string& key, int64_t defaultValue = 0);
void DeleteLong(const std::string& key);

/// Base64 of the type code and the little-endian items.
void SetIntArray(const std::string& key, const std::vector<int>& items);
std::vector<int> GetIntArray(const std::string& key);
void SetFloatArray(const std::string& key, const std::vector<float>& items);
/// An absent key gives `defaultSize` copies of `defaultValue`.
std::vector<float> GetFloatArray(const std::string& key, float defaultValue = 0, size_t defaultSize = 0);

/// Base64 of the type code and each entry's length in UTF-16 units, then "|", then the entries. Writes nothing and
/// returns false when an entry is longer than 255 units.
bool SetStringArray(const std::string& key, const std::vector<std::string>& items);
/// An absent key gives `defaultSize` copies of `defaultValue`.
std::vector<std::string> GetStringArray(const std::string& key, const std::string& defaultValue = {},
                                        size_t defaultSize = 0);

}  // namespace SettingsX
