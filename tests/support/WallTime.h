#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>

/// A bound on the real time that a test takes, stretched by TESSALY_TEST_SLOWDOWN where the tests run that many times
/// slower than on the machine itself, as under an emulator.
inline std::chrono::steady_clock::duration WallTimeBound(std::chrono::steady_clock::duration onTheMachine) {
  const char* slowdown = std::getenv("TESSALY_TEST_SLOWDOWN");
  return onTheMachine * std::max(1, slowdown ? std::atoi(slowdown) : 1);
}
