#pragma once

#include "ads/AdTypes.h"
#include "core/Prelude.h"
#include "platform/JsonFwd.h"

class IAdInfo;

/// One step of an ad, on its way to becoming a record. Times are Unix milliseconds.
struct RiskUploadData {
  /// Null for a chance and for a failed request.
  const IAdInfo* AdInfo = nullptr;
  AdType Type = AdType::None;
  std::string ChanceName;
  int64_t FiredTime = 0;
  int64_t StartTime = 0;
  int64_t EndTime = 0;
  int64_t Duration = 0;
  /// Of a request: "match", or the error's code.
  std::string Result;
  /// Of a rewarded ad: whether it was watched to its reward.
  bool Finish = false;
};

/// Builds the records of the risk collector, which leave out every empty text. Main thread only.
namespace RiskControlADData {

Json AdSummaryData(const RiskUploadData& step);
Json ADChanceData(const RiskUploadData& step);
Json ADImpressionData(const RiskUploadData& step);
Json ADClickData(const RiskUploadData& step);
Json ADReturnData(const RiskUploadData& step);
Json ADRewardData(const RiskUploadData& step);
Json DeviceInfoData();

}  // namespace RiskControlADData
