/*
 * Keeps one log per service on disk: Record appends a line and first moves a full file aside, and
 * Read puts the moved and the current file back together, both under one lock.
 */
#include "standins/StandInLog.h"

#include <fmt/format.h>

#include <mutex>

#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Text.h"

using namespace platform;

namespace {

std::mutex filesMutex;

Paths::Path CurrentFile(std::string_view service) {
  return Paths::DataDir() / "standins" / fmt::format("{}.jsonl", service);
}

Paths::Path OldFile(std::string_view service) { return CurrentFile(service).replace_extension(".old.jsonl"); }

}  // namespace

void StandInLog::Record(std::string_view service, std::string_view call, const Analysis::Params& arguments) {
  Analysis::Params entry = {{"call", call}};
  entry.Merge(arguments);
  const auto file = CurrentFile(service);
  const std::lock_guard guard(filesMutex);
  std::error_code error;
  // Checked before the append, so a file may pass the limit by one entry. A missing file sets the
  // error and isn't moved. The move replaces the previous old file.
  if (const auto size = std::filesystem::file_size(file, error); !error && size >= kFullSize) {
    std::filesystem::rename(file, OldFile(service), error);
  }
  Paths::AppendLine(file, entry.ToJsonText());
}

std::vector<Json> StandInLog::Read(std::string_view service, std::string_view call) {
  const std::lock_guard guard(filesMutex);
  std::vector<Json> entries;
  // The moved file holds the earlier entries, so it comes first. Lines that don't parse as JSON
  // are left out.
  for (const auto& file : {OldFile(service), CurrentFile(service)}) {
    for (const std::string& line : Text::Split(Paths::ReadFile(file).value_or(""), '\n')) {
      auto entry = ParseJson(line);
      if (entry && (call.empty() || JsonMember<std::string>(*entry, "call") == call)) entries.push_back(*entry);
    }
  }
  return entries;
}
