#pragma once

#include <map>
#include <set>
#include <string>

#include "ads/adapter/IAdManager.h"

/// Keeps full-screen ads loaded while the waterfall is not in force. It loads the next ad when one closes; it retries
/// an interstitial without limit, and a rewarded ad a few times between long pauses.
class AutoRetryPolicy : public Owner {
 public:
  AutoRetryPolicy(IAdManager& adManager, Seconds retryInterval)
      : adManager_(adManager), retryInterval_(retryInterval) {}

  /// On a new policy, or after TearDown.
  void Setup();
  /// Stops listening. Retries that are waiting still happen.
  void TearDown();
  /// Every frame, also while torn down.
  void Update();

 private:
  /// The schedule of one rewarded unit.
  class LoadFailRetry {
   public:
    /// A load failed. That does not lengthen a wait which has begun.
    void Begin();
    /// True when it is time to load.
    bool Advance(float seconds);

   private:
    enum class State { Idle, Waiting, CoolingDown };

    State curState_ = State::Idle;
    int currentRetryTimes_ = 0;
    float curTime_ = 0;
    int retryInterval_ = 0, resetTimeInterval_ = 0;
  };

  void OnInterstitialFailed(const std::string& unit);
  void OnRewardedFailed(const std::string& unit);

  IAdManager& adManager_;
  Seconds retryInterval_;
  Owner listening_;
  /// The units whose last load failed.
  std::set<std::string> loadFailedAds_;
  std::map<std::string, LoadFailRetry> retries_;
};
