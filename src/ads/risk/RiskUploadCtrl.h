#pragma once

#include "ads/risk/RiskControlADData.h"
#include "ads/risk/RiskUploadThread.h"

/// Queues the risk record of each ad step, and hands clicks and returns on to the invalid-traffic rules. At
/// EventTryUploadDeviceInfo it posts the device record, once a day. Main thread only.
class RiskUploadCtrl : public Owner {
 public:
  RiskUploadCtrl();

  void UploadADSummary(const RiskUploadData& step);
  /// An ad chance.
  void UploadAdChange(const RiskUploadData& step);
  void UploadAdImpression(const RiskUploadData& step);
  // These two need the ad's information.
  void UploadAdClick(const RiskUploadData& step);
  void UploadAdReturn(const RiskUploadData& step);
  void UploadAdReward(const RiskUploadData& step);

 private:
  void UploadEvent(const Json& record);
  void TryUploadDevicesData();

  RiskUploadThread uploadThread_;
};
