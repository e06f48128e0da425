#pragma once

#include "core/Singleton.h"

namespace quillet::helper {

/// Reports how long each stay in the foreground lasted, and the player's return from an ad's link. Main thread only.
class AdHelperCallbacks : public Singleton<AdHelperCallbacks> {
 public:
  /// The first session counts from here.
  void Init();

 private:
  void OnSessionStart();
  void OnSessionEnd();

  /// Nothing while in the background.
  std::optional<int64_t> sessionStartedTime_;
};

}  // namespace quillet::helper
