/*
 * Turns JSON files into rows that carry their origin, so that a later message can name the place.
 * A file's bytes go through Parse, which reports what the parser refuses as ConfigError; ReadRows
 * cuts the result into rows and ReadTables gathers these by table name. ReadTexts instead makes a
 * row of each member of an object, once CheckLanguages has passed it. Nothing is kept between
 * calls.
 */
#include "pack/Sources.h"

#include <fmt/core.h>

#include <algorithm>
#include <set>

#include "config/tables/Bytes.h"
#include "config/tables/LanguageKeys.h"
#include "platform/Paths.h"
#include "platform/Plurals.h"
#include "platform/Text.h"

namespace pack {
namespace {

namespace Text = platform::Text;

Json Parse(std::string_view text, const std::string& origin) {
  // One set for each object still open, innermost last, so a name may recur at another depth:
  // {"a": {"b": 1}, "b": 2} passes, {"b": 1, "b": 2} does not. Arrays add no set.
  std::vector<std::set<std::string>> namesOfOpenObjects;
  const auto refuseRepeatedName = [&](int depth, Json::parse_event_t event, const Json& parsed) {
    if (event == Json::parse_event_t::object_start) namesOfOpenObjects.emplace_back();
    if (event == Json::parse_event_t::object_end) namesOfOpenObjects.pop_back();
    if (event == Json::parse_event_t::key && !namesOfOpenObjects.back().insert(parsed.get<std::string>()).second) {
      throw ConfigError(fmt::format("{}: duplicate key {}", origin, parsed.dump()));
    }
    // True keeps the value; false would drop it from the document.
    return true;
  };
  try {
    return Json::parse(text, refuseRepeatedName);
  } catch (const Json::exception& error) {
    throw ConfigError(fmt::format("{}: {}", origin, error.what()));
  }
}

std::string Origin(const Path& file, std::size_t index) { return fmt::format("{}, row {}", file.string(), index + 1); }

// Only a single digit in braces counts: "{0} of {1}" gives 0 and 1, "{10}" gives nothing. Being a
// set, the result lets a translation reorder or repeat placeholders.
std::set<char> Placeholders(std::string_view text) {
  std::set<char> digits;
  for (char digit = '0'; digit <= '9'; ++digit) {
    if (Text::Contains(text, std::string{'{', digit, '}'})) digits.insert(digit);
  }
  // A block of plural forms counts its argument, which "#" shows.
  for (char digit : platform::Plurals::CountedArguments(text)) digits.insert(digit);
  return digits;
}

/// The code by which the plural rules know a language, where it is not the language's key.
std::string_view PluralLocaleOf(std::string_view language) {
  constexpr std::pair<std::string_view, std::string_view> kCodes[] = {
      {"cz", "cs"}, {"dk", "da"}, {"gr", "el"}, {"se", "sv"}, {"ua", "uk"}};
  const auto* code = std::ranges::find(kCodes, language, &std::pair<std::string_view, std::string_view>::first);
  // An unlisted language comes back as the caller's own view, valid only while its characters
  // live: "en" stays "en", "cz" becomes "cs".
  return code == std::end(kCodes) ? language : code->second;
}

void CheckLanguages(const SourceRow& row, const std::vector<std::string>& languages) {
  // A missing member and an empty text count alike below.
  const auto textIn = [&](std::string_view language) {
    return platform::JsonMember<std::string>(row.fields, std::string(language)).value_or("");
  };
  for (const std::string& language : languages) {
    // A text that a later language lacks is shown in English until it is translated.
    if (textIn(language).empty() && std::ranges::count(LanguageKeys::kAlwaysTranslated, language) == 0) continue;
    if (textIn(language).empty()) throw ConfigError(fmt::format("{}: no text in \"{}\"", row.origin, language));
    if (const auto problem = platform::Plurals::Problem(textIn(language)))
      throw ConfigError(fmt::format("{}: the plural forms in \"{}\" have {}", row.origin, language, *problem));
    if (const auto missing = platform::Plurals::MissingCategory(textIn(language), PluralLocaleOf(language)))
      throw ConfigError(fmt::format("{}: the plural forms in \"{}\" lack \"{}\"", row.origin, language, *missing));
    if (Placeholders(textIn(language)) != Placeholders(textIn("en"))) {
      throw ConfigError(fmt::format("{}: the placeholders in \"{}\" are not the English ones", row.origin, language));
    }
  }
}

}  // namespace

std::vector<Path> FilesIn(const Path& folder, std::string_view extension) {
  std::vector<Path> files;
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == extension) files.push_back(entry.path());
  }
  // The directory iterator promises no order; sorting keeps the rows in the same order on each
  // run.
  std::ranges::sort(files);
  return files;
}

std::string ReadBytes(const Path& file) {
  std::optional<std::string> bytes = platform::Paths::ReadFile(file);
  if (!bytes) throw ConfigError(file.string() + ": cannot be read");
  return *bytes;
}

Json ReadDocument(const Path& file) { return Parse(ReadBytes(file), file.string()); }

SourceRows ReadRows(const Path& file) {
  SourceRows rows;
  if (file.extension() == ".jsonl") {
    const std::vector<std::string> lines = Text::Split(ReadBytes(file), '\n');
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Blank lines are skipped but still counted, so the number is that of the line: after one
      // row and a blank line comes row 3.
      const std::string origin = Origin(file, i);
      if (!Text::IsBlank(lines[i])) rows.push_back({origin, Parse(lines[i], origin)});
    }
    return rows;
  }
  Json document = ReadDocument(file);
  if (!document.is_array()) throw ConfigError(file.string() + ": expected a list of rows");
  for (Json& row : document) rows.push_back({Origin(file, rows.size()), std::move(row)});
  return rows;
}

SourceTables ReadTables(const Path& folder) {
  SourceTables tables;
  for (const Path& file : FilesIn(folder, ".json")) tables[file.stem()] = ReadRows(file);
  for (const Path& table : FilesIn(folder, "")) {
    for (const Path& file : FilesIn(table, ".json")) {
      std::ranges::move(ReadRows(file), std::back_inserter(tables[table.filename()]));
    }
  }
  return tables;
}

SourceRows ReadTexts(const Path& folder, const std::vector<std::string>& languages) {
  SourceRows rows;
  for (const Path& file : FilesIn(folder, ".json")) {
    const Json document = ReadDocument(file);
    if (!document.is_object()) throw ConfigError(file.string() + ": expected an object of texts by id");
    for (const auto& [id, texts] : document.get_ref<const Json::object_t&>()) {
      SourceRow row{fmt::format("{}, text \"{}\"", file.string(), id), texts};
      CheckLanguages(row, languages);
      // The id is the member's name, not part of its value, so the row gets it as a column here.
      row.fields["key"] = id;
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

}  // namespace pack
