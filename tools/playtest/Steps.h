#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "devserver/DevServer.h"
#include "playtest/Player.h"

namespace playtest {

/// What the steps of a script act on.
struct Run {
  Driver& driver;
  Player& player;
  std::unique_ptr<devserver::DevServer> server;
  /// The language played where a script chooses English, so that a second language's pictures come from the same
  /// journeys; a step that begins "ru:" is taken only when it is Russian.
  std::string language = "en";
  /// Replaces this process by a new one that goes on with the next step.
  Action relaunch;
  /// How far the `clock` steps have set the device's clock from the true time, which the servers keep.
  int64_t deviceAheadMs = 0;
  /// The real time that quitting at the end of the script may take, when a step set it.
};

/// Runs one line of a script. Throws `std::runtime_error` when it fails.
void RunStep(Run& run, const std::string& line);
/// One line for each step.
std::string StepHelp();

}  // namespace playtest
