#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/JsonFwd.h"

namespace platform {

/// The hosts, keys and ids that the program is set up with, by name; usable from any thread.
///
/// They are the members of every JSON object in the assets' "settings" folder, one file for each feature:
///
///     {"analytics.url": "{server}/events", "analytics.key": "..."}
///
/// "{server}" stands for the URL given to SetServer. Without one such a text reads as empty, which means offline.
class AppSettings {
 public:
  static std::string GetString(std::string_view name, std::string_view fallback = {});
  /// A list of texts, without those that read as empty.
  static std::vector<std::string> GetStrings(std::string_view name);
  static int64_t GetInt(std::string_view name, int64_t fallback = 0);
  static bool GetBool(std::string_view name, bool fallback = false);
  /// The value as written; null when there is none.
  static Json Get(std::string_view name);

  static void Set(std::string_view name, const Json& value);
  /// Lays a file's members over the shipped ones. Throws std::runtime_error with one line fit to show the user.
  static void LoadFile(const std::filesystem::path& file);
  static void SetServer(std::string_view url);
  /// Empty without a server.
  static std::string Server();
};

}  // namespace platform
