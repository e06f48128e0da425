/*
 * Moves configuration rows between JSON, binary records and the typed fields that Columns points
 * to. Each column holds a variant of pointers, and std::visit picks the JsonReader, DecodeValue or
 * EncodeValue overload for its type. Set reads leniently and SetAll exactly, while Decode and
 * EncodeRow walk the columns in their declared order. Failures surface as ConfigError with the
 * field's name in front.
 */
#include "config/tables/Columns.h"

#include <fmt/core.h>

#include <cmath>
#include <limits>

#include "platform/Json.h"
#include "platform/Text.h"

using platform::Json;
namespace Text = platform::Text;

namespace {

template <class T>
concept IntKeyedMap = std::same_as<typename T::key_type, int>;

// The readers below do not know which column they fill, so the name is added here. Other exception
// types pass through unchanged.
template <class Step>
void InField(std::string_view name, const Step& step) {
  try {
    step();
  } catch (const ConfigError& error) {
    throw ConfigError(fmt::format("field \"{}\": {}", name, error.what()));
  }
}

[[noreturn]] void ThrowUnknownField(std::string_view name) {
  throw ConfigError(fmt::format("unknown field \"{}\"", name));
}

// The precision in {:.60} cuts the quoted JSON, so a large value cannot flood the message.
void Expect(bool holds, std::string_view wanted, const Json& found) {
  if (!holds) throw ConfigError(fmt::format("expected {}, found {:.60}", wanted, platform::JsonText(found)));
}

/// Turns JSON into column values. Our own sources are read exactly; served values and packed JSON leniently.
struct JsonReader {
  bool exact;

  // Reading into a fresh value leaves the old one intact when Read throws, and keeps list elements
  // from piling up on those already there.
  template <class T>
  void Replace(const Json& json, T& value) const {
    T fresh{};
    Read(json, fresh);
    value = std::move(fresh);
  }

  // Lenient reading also takes numbers written as text, such as "12"; exact reading refuses them.
  std::optional<double> Number(const Json& json) const {
    if (json.is_number()) return json.get<double>();
    if (json.is_string() && !exact) return Text::ParseDouble(json.get<std::string>());
    return std::nullopt;
  }

  // A lenient null leaves the fresh value of Replace empty. The number overloads do not ask this,
  // so null is an error for them.
  bool MeansEmpty(const Json& json) const { return json.is_null() && !exact; }

  void Read(const Json& json, int& value) const {
    const std::optional<double> number = Number(json);
    const bool fits =
        number && *number >= std::numeric_limits<int>::min() && *number <= std::numeric_limits<int>::max();
    // Must come before the cast, since converting an out-of-range double to int is undefined.
    // Exact reading refuses even 3.0, because JSON stores it as a floating-point number; lenient
    // reading rounds, so 2.6 becomes 3.
    Expect(fits && (json.is_number_integer() || !exact), "an integer", json);
    value = static_cast<int>(std::nearbyint(*number));
  }

  void Read(const Json& json, float& value) const {
    const std::optional<double> number = Number(json);
    // The comparison is false for NaN and infinity, so neither gets into a column.
    Expect(number && std::abs(*number) <= std::numeric_limits<float>::max(), "a number", json);
    value = static_cast<float>(*number);
  }

  void Read(const Json& json, std::string& value) const {
    if (MeansEmpty(json)) return;
    // Lenient reading turns numbers and booleans into text, so 12 becomes "12"; lists and objects
    // are refused in both modes.
    Expect(json.is_string() || (json.is_primitive() && !exact), "a text", json);
    if (json.is_string()) {
      value = json.get<std::string>();
    } else {
      value = json.is_boolean() ? Text::ToString(json.get<bool>()) : platform::JsonText(json);
    }
  }

  template <class T>
  void Read(const Json& json, std::vector<T>& list) const {
    if (MeansEmpty(json)) return;
    Expect(json.is_array(), "a list", json);
    for (const Json& element : json) Read(element, list.emplace_back());
  }

  void Read(const Json& json, IntKeyedMap auto& map) const {
    if (MeansEmpty(json)) return;
    Expect(json.is_object(), "an object", json);
    for (const auto& [name, member] : json.get_ref<const Json::object_t&>()) {
      const std::optional<int> key = Text::ParseInt(name);
      if (!key) throw ConfigError(fmt::format("the name \"{}\" is not an integer", name));
      // JSON names are text, so two of them may parse to the same integer; Replace then lets the
      // later one win instead of merging them.
      Replace(member, map[*key]);
    }
  }

  void Read(const Json& json, CrossdataGrid& grid) const {
    if (MeansEmpty(json)) return;
    Expect(json.is_object(), "an object", json);
    for (const auto& member : json.get_ref<const Json::object_t&>()) {
      const bool known = platform::VisitField(grid, member.first, [&](auto& value) { Read(member.second, value); });
      // Exact reading treats an unknown member as a mistake in the source, while lenient reading
      // skips it.
      if (!known && exact) ThrowUnknownField(member.first);
    }
  }
};

constexpr JsonReader kExact{true};
constexpr JsonReader kLenient{false};

void DecodeValue(ByteReader& in, int& value) { value = in.Int(); }
void DecodeValue(ByteReader& in, float& value) { value = in.Float(); }
void DecodeValue(ByteReader& in, std::string& value) { value = in.Text(); }

void DecodeValue(ByteReader& in, SplitList& list) {
  const std::string_view text = in.Text();
  // An empty text means an empty list, so it is kept away from SplitNumbers, which throws on a
  // piece that is no integer.
  const std::vector<int> numbers = text.empty() ? std::vector<int>() : SplitNumbers(text, ';');
  list.assign(numbers.begin(), numbers.end());
}

/// Every other kind of column is JSON in a text.
template <class T>
void DecodeValue(ByteReader& in, T& value) {
  const std::string_view text = in.Text();
  // An empty text becomes a JSON null, which the lenient reader takes as an empty value. The
  // optional stays empty only when parsing fails.
  const std::optional<Json> json = text.empty() ? std::optional<Json>(nullptr) : platform::ParseJson(text);
  if (!json) throw ConfigError("the text is not JSON");
  kLenient.Replace(*json, value);
}

void EncodeValue(ByteWriter& out, int value) { out.Int(value); }
void EncodeValue(ByteWriter& out, float value) { out.Float(value); }
void EncodeValue(ByteWriter& out, const std::string& value) { out.Text(value); }
void EncodeValue(ByteWriter& out, const SplitList& list) { out.Text(Text::Join(list, ";")); }

template <class T>
void EncodeValue(ByteWriter& out, const T& value) {
  Json json;
  if constexpr (IntKeyedMap<T>) {
    // Integer keys become member names by hand, because the JSON library would write such a map as
    // a list of pairs, which the map reader refuses.
    for (const auto& [key, member] : value) json[std::to_string(key)] = member;
  } else {
    json = value;
  }
  // An empty container is written as an empty text, the form that DecodeValue turns back into an
  // empty value.
  out.Text(json.empty() ? "" : platform::JsonText(json));
}

}  // namespace

// At stands outside InField because its own error already names the field.
void Columns::Set(std::string_view name, const Json& value) const {
  const Column& column = At(name);
  InField(name, [&] { std::visit([&](auto* target) { kLenient.Replace(value, *target); }, column.value); });
}

void Columns::SetAll(const Json& row) const {
  Expect(row.is_object(), "an object", row);
  for (const auto& member : row.get_ref<const Json::object_t&>()) {
    const Column& column = At(member.first);
    InField(column.name,
            [&] { std::visit([&](auto* target) { kExact.Replace(member.second, *target); }, column.value); });
  }
  const std::string key(columns_.front().name);
  // The first column is the key and the one member a row must have. Other columns that the row
  // leaves out keep their values.
  if (!row.contains(key)) throw ConfigError(fmt::format("the key \"{}\" is missing", key));
}

// A record holds no names or types, so the column order is the format: reordering or inserting a
// column makes existing records unreadable.
void Columns::Decode(std::string_view record) const {
  ByteReader in(record);
  for (const Column& column : columns_) {
    InField(column.name, [&] { std::visit([&](auto* value) { DecodeValue(in, *value); }, column.value); });
  }
}

void Columns::EncodeRow(ByteWriter& table) const {
  const auto encode = [](ByteWriter& out, const Column& column) {
    InField(column.name, [&] { std::visit([&](const auto* value) { EncodeValue(out, *value); }, column.value); });
  };
  ByteWriter record;
  for (const Column& column : columns_) encode(record, column);
  // The key goes in front of the block as well as inside it. The record is built first because
  // Block writes its length before its bytes.
  encode(table, columns_.front());
  table.Block(record.Bytes());
}

const Columns::Column* Columns::Find(std::string_view name) const {
  const auto column = std::ranges::find(columns_, name, &Column::name);
  return column == columns_.end() ? nullptr : &*column;
}

const Columns::Column& Columns::At(std::string_view name) const {
  const Column* column = Find(name);
  if (!column) ThrowUnknownField(name);
  return *column;
}

// One bad piece rejects the whole text: "1;2;3" split at ";" gives 1, 2 and 3, but "1;x" throws.
std::vector<int> SplitNumbers(std::string_view text, char separator) {
  std::vector<int> numbers;
  for (const std::string& piece : Text::Split(text, separator)) {
    const std::optional<int> number = Text::ParseInt(piece);
    if (!number) throw ConfigError(fmt::format("\"{}\" in \"{}\" is not an integer", piece, text));
    numbers.push_back(*number);
  }
  return numbers;
}
