#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Json.h"

// Reading the files in assets/. Whatever is wrong with one throws ConfigError with the file, the row and the reason.
namespace pack {

using Path = std::filesystem::path;
using platform::Json;

struct SourceRow {
  /// "FILE, row N", for messages.
  std::string origin;
  Json fields;
};
using SourceRows = std::vector<SourceRow>;
/// By table name.
using SourceTables = std::map<std::string, SourceRows>;

/// The files directly in a folder that have the extension, sorted; none when there is no such folder.
std::vector<Path> FilesIn(const Path& folder, std::string_view extension);
std::string ReadBytes(const Path& file);
/// Unlike the usual reader, refuses an object that has a name twice.
Json ReadDocument(const Path& file);
/// The rows of a .json file, which is an array, or of a .jsonl file, which has one on each line.
SourceRows ReadRows(const Path& file);

/// Every NAME.json and NAME/*.json in a folder.
SourceTables ReadTables(const Path& folder);
/// The texts in a folder as rows of the translate table. Each must be there in those of the given languages that are
/// always translated (LanguageKeys::kAlwaysTranslated), and use the same placeholders in each language it is in.
SourceRows ReadTexts(const Path& folder, const std::vector<std::string>& languages);

}  // namespace pack
