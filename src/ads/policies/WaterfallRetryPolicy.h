#pragma once

#include <string>

#include "ads/adapter/IAdManager.h"

/// Keeps full-screen ads loaded through the eCPM waterfall. After a failure it tries the unit one level lower; it
/// feeds every result to the waterfall; and when an ad closes it loads the unit of the player's level.
class WaterfallRetryPolicy : public Owner {
 public:
  WaterfallRetryPolicy(IAdManager& adManager, Seconds retryInterval)
      : adManager_(adManager), retryInterval_(retryInterval) {}

  /// May be called again.
  void Setup();
  /// Stops listening. A load that is waiting still happens.
  void TearDown() { listening_.Renew(); }

 private:
  void Listen(AdType type, IAdManager::AdSignal& loaded, IAdManager::FailureSignal& failed,
              IAdManager::AdSignal& closed);
  void OnLoadFailed(AdType type, const AdFailedToLoadEventArgs& args);
  void Load(AdType type, const std::string& unit);

  IAdManager& adManager_;
  Seconds retryInterval_;
  Owner listening_;
};
