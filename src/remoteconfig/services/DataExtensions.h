#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonFwd.h"

/// Reads JSON leniently, through each value's text form, and writes members only when they hold something. A value that
/// is present but does not convert throws; nothing depends on the device's locale.
namespace DataExtensions {

using platform::Json;

/// A string's characters, a number's digits (15 at most), "True" or "False", nothing for null, else indented JSON.
std::string TextForm(const Json& value);
/// Two spaces a level, one member a line.
std::string IndentedText(const Json& value);

// The member `key` of an object; nothing when it is absent. A null member is present, and its text is empty.

const Json* GetJTokenData(const Json& json, std::string_view key);
/// Also null when the member is no object.
const Json* GetJsonDataObject(const Json& json, std::string_view key);
std::optional<std::string> GetString(const Json& json, std::string_view key);
std::optional<int> GetInt(const Json& json, std::string_view key);
std::optional<int64_t> GetLong(const Json& json, std::string_view key);
std::optional<double> GetDouble(const Json& json, std::string_view key);
std::optional<bool> GetBool(const Json& json, std::string_view key);

// The same with an empty fallback.

std::string TextOf(const Json& json, std::string_view key);
const Json& ObjectOf(const Json& json, std::string_view key);

// One value; nothing for null. A fraction goes to the nearest integer, halves to the even one; a boolean is 1 or 0.

std::optional<int> GetInt(const Json& value);
std::optional<double> GetDouble(const Json& value);
/// Nothing for an empty text too.
std::optional<bool> GetBool(const Json& value);

// Shapes that a format insists on.

/// The value, which must be an object.
const Json& AsObject(const Json& value);
/// The value, which must be an array or the text of one.
Json AsArray(const Json& value);
/// AsArray of the member; empty when it is absent.
Json GetArray(const Json& json, std::string_view key);
/// The object that the text holds.
Json GetJObject(std::string_view text);
/// The texts of the array that `text` holds; empty when it holds none.
std::vector<std::string> GetStringList(std::string_view text);
/// The indented array, or the empty text for an empty list.
std::string ToJobjectNullableString(const std::vector<std::string>& texts);

/// Sets the member, unless the value is null or an empty text, array or object.
void AddNonNullValue(Json& json, std::string_view key, Json value);
/// The object without the members that AddNonNullValue would leave out.
Json NonNull(const Json& object);

}  // namespace DataExtensions
