#pragma once

#include <filesystem>
#include <string>

/// Starts and ends the game, for every program that runs it. The frames in between are the caller's.
namespace Boot {

struct Options {
  std::filesystem::path dataDir;
  /// Empty for a game that is offline.
  std::string serverUrl;
  std::filesystem::path settingsFile;
};

/// Opens the saves, reads the settings and begins decoding the first screen's pictures. Throws `std::runtime_error`
/// with one line fit to show the user.
void Prepare(const Options& options);
/// Sets up the boot scene; start-up then runs over the coming frames.
void Start();
/// Sends the quit notice, stops the worker threads and closes the saves.
void Shutdown();

}  // namespace Boot
