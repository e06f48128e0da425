#pragma once

#include <map>

#include "ads/AdTypes.h"
#include "ads/adapter/AdEventArgs.h"
#include "ads/risk/RiskUploadCtrl.h"

/// Times the steps of each ad as `GameAdManager` reports them, and makes a risk record of each. Main thread only.
class AdUploadHandler {
 public:
  void OnAdWillLoad(AdType type);
  void OnAdLoaded(AdType type, const AdSuccessEventArgs& args);
  void OnAdFailedToLoaded(AdType type, const AdFailedToLoadEventArgs& args);
  /// A placement wants an ad.
  void OnAdChance(const std::string& chanceName, AdType type);
  /// The adapter is about to be asked to show one.
  void OnCallAdShow(AdType type);
  void OnAdOpened(AdType type, const std::string& chanceName, const AdSuccessEventArgs& args);
  void OnAdClicked(AdType type, const std::string& chanceName, const AdSuccessEventArgs& args);
  /// `timeList` is what NativeCaller::GetAdReturnTimeStr gives.
  void OnAdReturn(const std::string& chanceName, const IAdInfo& adInfo, AdType type, const std::string& timeList);
  void OnAdClosed(AdType type, const AdSuccessEventArgs& args, const std::string& chanceName, bool finished);

 private:
  /// Unix milliseconds; 0 until the step has happened in this run.
  struct StepTimes {
    int64_t summaryStart = 0;
    int64_t impressionStart = 0;
    int64_t rewardStart = 0;
  };

  void UploadSummary(AdType type, const IAdInfo* adInfo, const std::string& firedTime, const std::string& result);

  RiskUploadCtrl riskUploadControl_;
  std::map<AdType, StepTimes> times_;
  // By the ad's unique id.
  std::map<std::string, int64_t> impressionTimes_, clickTimes_;
};
