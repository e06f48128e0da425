#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// The stored settings: ints, floats and strings by key, usable from any thread.
///
/// Values live in memory, and each Commit writes what changed since the last in one transaction, so a killed process
/// comes back as it was at some Commit. A key holds one type; reading it as another gives the fallback.
class Prefs {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  /// In alphabetical order.
  static std::vector<std::string> Keys();

  enum class OpenResult {
    Opened,
    /// Another process has these settings open; the caller should refuse to start.
    InUse,
    /// The folder cannot be written; the reason is logged.
    Failed,
  };
  /// Replaces the values in memory with those stored in a folder. A damaged file is set aside with a logged error and
  /// the settings start empty. Until this is called nothing is stored.
  static OpenResult Open(const std::filesystem::path& folder);
  /// Stores the changes. The frame loop calls it at the end of each frame; features don't, or a frame's saves would
  /// no longer land together. After a failure the changes are kept for a later call.
  static void Commit();
  /// Commits, lets go of the file and forgets all values.
  static void Close();
};

}  // namespace platform
