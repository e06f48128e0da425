#pragma once

#include <string>
#include <string_view>

enum class AdType { None, Banner, Interstitial, Reward, Native, Max };

/// What `GameAdManager` announces through `EventCenter`; none has a parameter.
enum class AdEevnt {
  InterstitalDidShow,
  InterstitalClosed,
  RewardAdStartShow,
  RewardAdShowFail,
  RewardAdLoaded = 6,
  /// The ad that the player was waiting for has been asked to show.
  RewardAdRightNowStartShow,
};

/// The formats as records and stored keys name them.
struct AdConstant {
  static constexpr const char* AD_BANNER = "banner";
  static constexpr const char* AD_INTERSTITIAL = "interstitial";
  static constexpr const char* AD_REWARD = "rewardedvideo";

  /// Empty for a format that the game does not show.
  static std::string AdFormat(AdType type) {
    if (type == AdType::Banner) return AD_BANNER;
    if (type == AdType::Interstitial) return AD_INTERSTITIAL;
    return type == AdType::Reward ? AD_REWARD : "";
  }
};

/// From the revenue of one impression to that of a thousand.
constexpr double RevenueToEcpm = 1000;
