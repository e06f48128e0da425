#pragma once

#include <string>
#include <string_view>

#include "config/tables/Bytes.h"

// A container is a run of named entries, each a JSON document or a table; a table is a run of keyed rows.
// The readers throw ConfigError at damaged bytes, and what they return points into the bytes they were given.

/// The names of the entries that are documents.
struct RemoteConfigKey {
  static constexpr std::string_view Config_GameSetting = "game_setting";
  static constexpr std::string_view Config_KeyEvents = "es_keyevents";
  static constexpr std::string_view Config_QvOverride = "game_qvoverride";
  static std::string WordList(const std::string& language) { return "crossdata_" + language + "_allwords"; }
};

/// The asset addresses of the containers.
struct ContainerAddress {
  static constexpr std::string_view kMain = "Config/config";
  /// Of the levels and words of a language, which either ship with the game or are downloaded.
  static std::string OfLanguage(std::string_view language, bool isLocal);
};

struct ContainerEntry {
  std::string_view name;
  std::string_view data;
};

ContainerEntry ReadEntry(ByteReader& container);
void WriteEntry(ByteWriter& container, const ContainerEntry& entry);

/// The text of a document entry.
std::string_view GetJsonStr(std::string_view data);
/// The data of a document entry.
std::string PackJsonStr(std::string_view text);

enum class KeyKind { Int, Text };

struct PackedRow {
  int intKey = 0;  ///< 0 in a table keyed by text
  std::string_view record;
};

/// Steps through a table's rows without decoding their records.
class RowReader {
 public:
  RowReader(std::string_view table, KeyKind keyKind) : reader_(table), keyKind_(keyKind) {}

  bool AtEnd() const { return reader_.AtEnd(); }
  PackedRow Next();

 private:
  ByteReader reader_;
  KeyKind keyKind_;
};
