#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// Where the program reads and writes, and whole-file access that never throws.
class Paths {
 public:
  using Path = std::filesystem::path;

  /// The private folder for everything that is saved. Until SetDataDir is called it is a fresh temporary folder that
  /// goes with the process, so a test never touches a player's saves.
  static Path DataDir();
  /// Creates the folder if need be; false when that fails.
  static bool SetDataDir(const Path& folder);
  /// The usual place for an application's saves: $XDG_DATA_HOME/NAME.
  static Path UserDataDir(std::string_view application);
  /// Claims the data folder until the process ends; false when another process has it.
  static bool LockDataDir();

  /// The folder of the running program.
  static Path ProgramDir();
  /// The shipped, read-only assets: "assets" beside the program's folder, unless a test has chosen another.
  static Path AssetDir();
  static void SetAssetDir(const Path& folder);

  /// `folder / relative`, or nothing when that is absolute or climbs out of the folder. For names from outside.
  static std::optional<Path> Inside(const Path& folder, std::string_view relative);

  /// The bytes of a regular file, or nothing when it cannot be read.
  static std::optional<std::string> ReadFile(const Path& file);
  /// Replaces a file in one step, creating its folder: a reader sees the old bytes or the new. Only the user can read
  /// the file.
  static bool WriteFile(const Path& file, std::string_view bytes);
  /// Adds the bytes at the end of a file, creating it: all of them or, when the disk is full, none.
  static bool AppendFile(const Path& file, std::string_view bytes);
  /// Adds one line of a lines file, with its end of line: whole, on a line of its own, or not at all.
  static bool AppendLine(const Path& file, std::string_view line);
  /// Renames a damaged file to an unused name, NAME.damaged or NAME.damaged-2 and so on, and gives that name.
  static std::optional<Path> SetAside(const Path& file);
};

}  // namespace platform
