#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// Where the bytes of a configuration container come from. A missing one is a logged error.
class GameConfigUtil {
 public:
  /// From the shipped or the downloaded assets.
  static std::optional<std::string> LoadConfigMobile(std::string_view address);
  /// From any file, for development.
  static std::optional<std::string> LoadConfigEditor(const std::filesystem::path& path);
};
