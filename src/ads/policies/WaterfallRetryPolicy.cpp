/*
 * Connects the ad manager's signals to the waterfall for interstitial and rewarded ads. A loaded
 * ad is logged and its revenue passed on, a failure leads to a delayed load one level lower, and a
 * close starts a load at the player's current level. The level itself lives in WaterfallManager,
 * which is asked anew at each step.
 */
#include "ads/policies/WaterfallRetryPolicy.h"

#include "ads/waterfall/WaterfallManager.h"
#include "core/Logging.h"
#include "engine/Timer.h"
#include "services/analytics/Logger.h"

namespace {

void OnLoaded(AdType type, const AdSuccessEventArgs& args) {
  auto& waterfall = WaterfallManager::Instance();
  const bool isReward = type == AdType::Reward;
  // Logged ahead of AdLoaded, which can change the player's level. load_failed is true when the
  // loaded unit differs from the unit of the level as it still stands here.
  Analysis::Logger::Log("ad_load_waterfall",
                        {{"user_base", isReward ? waterfall.RewardUserLevel() : waterfall.IntersUserLevel()},
                         {"user_ecpm", args.AdInfo->Revenue() * RevenueToEcpm},
                         {"ad_type", isReward ? "reward" : "interstitial"},
                         {"load_failed", args.AdUnitId != waterfall.GetAdIdByType(type)},
                         {"vendor", args.AdInfo->Vendor()},
                         {"unit_id", args.AdUnitId}});
  waterfall.AdLoaded(args.AdInfo->Revenue(), type, args.AdUnitId);
}

}  // namespace

void WaterfallRetryPolicy::Setup() {
  Logging::Debug("WaterfallRetryPolicy Setup");
  // Drops the earlier listeners, so that a second Setup does not handle a signal twice.
  TearDown();
  Listen(AdType::Interstitial, adManager_.OnInterstitialAdLoaded, adManager_.OnInterstitialAdFailedToLoaded,
         adManager_.OnInterstitialAdClosed);
  Listen(AdType::Reward, adManager_.OnRewardedAdLoaded, adManager_.OnRewardedAdFailedToLoaded,
         adManager_.OnRewardedAdClosed);
}

void WaterfallRetryPolicy::Listen(AdType type, IAdManager::AdSignal& loaded, IAdManager::FailureSignal& failed,
                                  IAdManager::AdSignal& closed) {
  loaded.Add(&listening_, [type](const auto& args) { OnLoaded(type, args); });
  failed.Add(&listening_, [this, type](const auto& args) { OnLoadFailed(type, args); });
  closed.Add(&listening_, [this, type](const auto&) {
    const std::string unit = WaterfallManager::Instance().GetAdIdByType(type);
    if (!unit.empty()) Load(type, unit);
  });
}

void WaterfallRetryPolicy::OnLoadFailed(AdType type, const AdFailedToLoadEventArgs& args) {
  const std::string next = WaterfallManager::GetNextLevelAdId(args.AdUnitId, type);
  if (!next.empty()) {
    // Owned by this and not by listening_, so renewing listening_ leaves the timer alone. The unit
    // is captured by value because it is a local of this call.
    Timer::Register(this, retryInterval_, {.onComplete = [this, type, next] { Load(type, next); }, .realTime = true});
  } else if (args.ErrorCode == MaxSdk::ErrorCodeText(MaxSdk::ErrorCode::NoFill)) {
    // Reached when there is no lower unit and the error is NoFill; it counts as an eCPM of 0.
    // Other errors leave the level as it is.
    WaterfallManager::Instance().AdLoadFailed(type);
  }
}

void WaterfallRetryPolicy::Load(AdType type, const std::string& unit) {
  type == AdType::Reward ? adManager_.LoadRewardedAd(unit) : adManager_.LoadInterstitial(unit);
}
