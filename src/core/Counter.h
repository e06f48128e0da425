#pragma once

#include <algorithm>
#include <cstdint>

/// A count that is full once it has reached its period.
struct Counter {
  uint32_t CurCounter = 0, Period = 0;
  /// Counting up and down changes nothing.
  bool Pause = false;

  bool IsFull() const { return CurCounter >= Period; }
  void Reset(bool full = false) { CurCounter = full ? Period : 0; }
  /// Answers whether it is full.
  bool IncCounter(uint32_t count = 1) {
    if (!Pause) CurCounter += count;
    return IsFull();
  }
  /// Stops at 0.
  void DecCounter(uint32_t count = 1) {
    if (!Pause) CurCounter -= std::min(CurCounter, count);
  }
};
