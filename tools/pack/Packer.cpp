/*
 * Turns the source files into containers: one for the settings, tables and texts, one for each
 * language's levels and dictionary, and a catalogue of the remote packs. Each container is built
 * in memory by appending named entries to a ByteWriter and is written only at the end, so a
 * ConfigError on the way leaves the file on disk as it was. The order of entries matters to the
 * loader and must be kept. WriteCatalogue reads the finished packs back from disk, so it has to
 * run after PackLanguage.
 */
#include "pack/Packer.h"

#include <fmt/core.h>

#include "config/tables/Container.h"
#include "config/tables/GameSettings.h"
#include "config/tables/LanguageKeys.h"
#include "config/tables/TableType.h"
#include "config/tables/TextTables.h"
#include "pack/References.h"
#include "platform/Crypto.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace pack {
namespace {

constexpr std::string_view kExtension = ".bytes";
constexpr std::string_view kRemoteFolder = "remote";

void Write(const Path& file, std::string_view bytes) {
  if (!platform::Paths::WriteFile(file, bytes)) throw ConfigError(file.string() + ": cannot be written");
  // WriteFile makes private files, but whoever runs the game must be able to read its assets.
  using std::filesystem::perms;
  permissions(file, perms::group_read | perms::others_read, std::filesystem::perm_options::add);
}

Path FileOf(const Path& folder, std::string_view address) { return folder / fmt::format("{}{}", address, kExtension); }

Path DocumentFile(const Path& sources, std::string_view name) { return sources / fmt::format("config/{}.json", name); }

void AddDocument(ByteWriter& container, std::string_view name, const Json& document) {
  WriteEntry(container, {name, PackJsonStr(document.dump())});
}

struct Settings {
  GameSettings values;
  std::vector<std::string> languages;
};

// The json library's own exceptions, for a missing member or a wrong type, do not say which file
// they concern. They are rethrown as ConfigError with the file's name in front.
Settings ReadSettings(const Path& file) {
  const Json document = ReadDocument(file);
  try {
    const Json& config = document.at("config");
    return {GameSettings::Read(config), config.at("multiLanguage").at("langSequence").get<std::vector<std::string>>()};
  } catch (const std::exception& error) {
    throw ConfigError(fmt::format("{}: {}", file.string(), error.what()));
  }
}

// Blank lines and the final newline yield no word: "cat\n\ndog\n" becomes ["cat", "dog"]. The
// encoding is checked here because AddDocument's dump() would throw on invalid UTF-8 without
// naming the file.
Json ReadWordList(const Path& file) {
  const std::string text = ReadBytes(file);
  if (!platform::Text::IsValidUtf8(text)) throw ConfigError(file.string() + ": is not UTF-8");
  return {{"allwords", platform::Text::Split(text, '\n', platform::Text::Empty::Skip)}};
}

}  // namespace

// PackRow appends a row's bytes to the table and returns the row's key, so a single pass both
// packs and finds duplicates. No rows give an empty string.
std::string PackTable(const std::string& name, const SourceRows& rows) {
  const TableType* type = TableType::Find(name);
  if (!type) throw ConfigError(fmt::format("there is no table named \"{}\"", name));
  ByteWriter table;
  std::map<std::string, const SourceRow*> rowOfKey;
  for (const SourceRow& row : rows) {
    try {
      const auto [first, isNew] = rowOfKey.emplace(type->PackRow(row.fields, table), &row);
      // Thrown inside the try on purpose: the handler below puts the later row's origin in front,
      // so the message names both rows, as in "B: duplicate key 5, first in A".
      if (!isNew) throw ConfigError(fmt::format("duplicate key {}, first in {}", first->first, first->second->origin));
    } catch (const ConfigError& error) {
      throw ConfigError(fmt::format("{}: {}", row.origin, error.what()));
    }
  }
  return table.Bytes();
}

void PackConfig(const Path& sources, const Path& out) {
  const Path settingsFile = DocumentFile(sources, RemoteConfigKey::Config_GameSetting);
  const Settings settings = ReadSettings(settingsFile);
  // A language that the settings offer must have levels to play, shipped or downloaded.
  for (const std::string& language : settings.languages) {
    // This is the same file that PackLanguage takes as the main bank; for "en" it is
    // levels/crossdata_en.jsonl.
    if (!exists(sources / fmt::format("levels/crossdata_{}.jsonl", language))) {
      throw ConfigError(fmt::format("{}: \"{}\" is offered but has no levels", settingsFile.string(), language));
    }
  }
  SourceTables tables = ReadTables(sources / "tables");
  // The texts join the other tables here, so that the loop below packs them and the reference
  // check can find their keys.
  tables[std::string(DataTranslate::kConfigName)] = ReadTexts(sources / "texts", settings.languages);
  // The weights are optional: without the file the container simply has no such table.
  if (const Path weights = sources / fmt::format("levels/{}.jsonl", DataCocaword::kConfigName); exists(weights)) {
    tables[weights.stem()] = ReadRows(weights);
  }

  ByteWriter container;
  const auto addDocument = [&](std::string_view name) {
    AddDocument(container, name, ReadDocument(DocumentFile(sources, name)));
  };
  addDocument(RemoteConfigKey::Config_GameSetting);
  addDocument(RemoteConfigKey::Config_KeyEvents);
  for (const auto& [name, rows] : tables) WriteEntry(container, {name, PackTable(name, rows)});
  // Overrides are applied as soon as the loader meets them, so they follow the tables they rewrite.
  addDocument(RemoteConfigKey::Config_QvOverride);

  // This stays after the packing loop, since PackTable refuses unknown table names and References
  // looks up table types without checking that there is one. It stays before Write, so that a
  // dangling reference stops the container from being written.
  References references(tables, out);
  references.CheckTables();
  // These rewards come from the settings document, not from a table, so CheckTables does not see
  // them.
  for (const RewardItem& reward : settings.values.vipDailyRewards) references.CheckItem(settingsFile, reward.Id);
  if (!references.Faults().empty()) throw ConfigError(platform::Text::Join(references.Faults(), "\n"));

  Write(FileOf(out, ContainerAddress::kMain), container.Bytes());
}

void PackLanguage(const Path& sources, const Path& out, const std::string& language) {
  const Path levels = sources / "levels";
  const std::string mainBank = "crossdata_" + language;
  ByteWriter container;
  const auto addBank = [&](const std::string& name) {
    WriteEntry(container, {name, PackTable(name, ReadRows(levels / (name + ".jsonl")))});
  };

  const std::string wordList = RemoteConfigKey::WordList(language);
  AddDocument(container, wordList, ReadWordList(levels / (wordList + ".txt")));
  for (const Path& file : FilesIn(levels, ".jsonl")) {
    const std::string name = file.stem();
    // For "en" this takes dailycrossdata_en, storycrossdata_en and names such as crossdata_en_2.
    // The underscore keeps out crossdata_en itself, which would otherwise be packed twice.
    if (name == "daily" + mainBank || name == "story" + mainBank || name.starts_with(mainBank + "_")) addBank(name);
  }
  // The main bank marks the pack as loaded, so it goes last: a pack that is cut short never counts.
  addBank(mainBank);

  // The one flag decides both folder and address, and the two must agree: WriteCatalogue looks
  // below remote/ for the non-local address only.
  const bool isLocal = std::ranges::count(LanguageKeys::kLocalCrossData, language) > 0;
  Write(FileOf(isLocal ? out : out / kRemoteFolder, ContainerAddress::OfLanguage(language, isLocal)),
        container.Bytes());
}

void WriteCatalogue(const Path& out) {
  Json catalogue = Json::object();
  for (const char* language : LanguageKeys::kAll) {
    const std::string address = ContainerAddress::OfLanguage(language, /*isLocal=*/false);
    // A language with no pack below remote/ is left out without an error, as one that ships
    // locally would be. Whatever lies there is listed, including a pack from an earlier run.
    if (const auto bytes = platform::Paths::ReadFile(FileOf(out / kRemoteFolder, address))) {
      catalogue[address] = {{"size", bytes->size()},
                            {"sha256", platform::Crypto::Hex(platform::Crypto::Sha256(*bytes))}};
    }
  }
  Write(out / "catalogue.json", catalogue.dump(2) + "\n");
}

}  // namespace pack
