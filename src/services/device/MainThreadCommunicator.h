#pragma once

#include "core/Prelude.h"

/// The way from any thread to the game's state.
class MainThreadCommunicator {
 public:
  static bool IsMainThread();
  /// Runs `callback` at once on the main thread; from another thread it runs in the next frame, in posting order.
  static void ExecuteAsync(OwnerRef owner, Action callback);
  /// For a callback that points at nothing that could go away.
  static void ExecuteAsync(Action callback) { ExecuteAsync(nullptr, std::move(callback)); }
  /// The same, but another thread waits until the callback has run.
  static void ExecuteSync(Action callback);
};
