/*
 * Holds the settings in one JSON object behind a mutex, filled from the shipped files on first use
 * and overlaid later by LoadFile and Set. The typed getters go through Get, and the text getters
 * put the server in at each read, so SetServer also affects values loaded before it.
 */
#include "platform/AppSettings.h"

#include <mutex>
#include <set>

#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace platform {
namespace {

constexpr std::string_view kServerMark = "{server}";

Json ReadObject(const std::filesystem::path& file) {
  const auto text = Paths::ReadFile(file);
  if (!text) throw std::runtime_error(fmt::format("cannot read the settings file {}", file.string()));
  const auto json = ParseJson(*text);
  if (!json || !json->is_object()) throw std::runtime_error(fmt::format("{} is not a JSON object", file.string()));
  return *json;
}

struct Settings {
  Settings() {
    std::error_code ignored;
    const std::filesystem::directory_iterator folder(Paths::AssetDir() / "settings", ignored);
    // Directory order is unspecified, so the set sorts the paths; when two files share a name, the
    // later path wins on each run. A folder that cannot be opened yields no files.
    for (const auto& file : std::set<std::filesystem::path>(begin(folder), end(folder))) {
      if (file.extension() == ".json") Guarded("shipped settings", [&] { values.update(ReadObject(file)); });
    }
  }

  std::mutex mutex;
  Json values = Json::object();
  std::string server;
};

Settings& TheSettings() {
  // Allocated and never deleted, so threads still running at exit can go on reading settings.
  static auto& settings = *new Settings;
  return settings;
}

// Call it without the mutex held: Server() locks it, and a std::mutex cannot be locked twice by
// one thread.
std::string WithServer(const std::string& text) {
  if (!Text::Contains(text, kServerMark)) return text;
  const std::string server = AppSettings::Server();
  return server.empty() ? "" : Text::Replace(text, kServerMark, server);
}

}  // namespace

std::string AppSettings::GetString(std::string_view name, std::string_view fallback) {
  return WithServer(JsonAs<std::string>(Get(name)).value_or(std::string(fallback)));
}

std::vector<std::string> AppSettings::GetStrings(std::string_view name) {
  auto texts = JsonAs<std::vector<std::string>>(Get(name)).value_or(std::vector<std::string>());
  for (std::string& text : texts) text = WithServer(text);
  std::erase(texts, "");
  return texts;
}

int64_t AppSettings::GetInt(std::string_view name, int64_t fallback) {
  return JsonAs<int64_t>(Get(name)).value_or(fallback);
}

bool AppSettings::GetBool(std::string_view name, bool fallback) { return JsonAs<bool>(Get(name)).value_or(fallback); }

Json AppSettings::Get(std::string_view name) {
  const std::lock_guard guard(TheSettings().mutex);
  return TheSettings().values.value(std::string(name), Json());
}

void AppSettings::Set(std::string_view name, const Json& value) {
  const std::lock_guard guard(TheSettings().mutex);
  TheSettings().values[std::string(name)] = value;
}

void AppSettings::LoadFile(const std::filesystem::path& file) {
  // Read before locking, so a file that throws leaves the settings as they were.
  const Json overrides = ReadObject(file);
  const std::lock_guard guard(TheSettings().mutex);
  TheSettings().values.update(overrides);
}

void AppSettings::SetServer(std::string_view url) {
  const std::lock_guard guard(TheSettings().mutex);
  // Without its closing slash the URL fits texts such as "{server}/events".
  TheSettings().server = Text::TrimEnd(url, "/");
}

std::string AppSettings::Server() {
  const std::lock_guard guard(TheSettings().mutex);
  return TheSettings().server;
}

}  // namespace platform
