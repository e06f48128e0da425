#pragma once

#include <memory>
#include <string>

#include "ads/adapter/AdInfo.h"

// What the events of an `IAdManager` carry.

struct AdSuccessEventArgs {
  /// `info` must not be null.
  explicit AdSuccessEventArgs(std::shared_ptr<const IAdInfo> info)
      : AdInfo(std::move(info)),
        AdUnitId(AdInfo->AdUnitIdentifier()),
        FiredTime(AdInfo->FiredTime()),
        UniqueId(AdInfo->UniqueId()),
        RequestId(AdInfo->RequestId()) {}

  std::shared_ptr<const IAdInfo> AdInfo;
  std::string AdUnitId, FiredTime, UniqueId, RequestId;
};

struct AdErrorEventArgs {
  std::string AdUnitId, ErrorCode, ErrorMessage;
};

/// A failed load of any format, or a rewarded ad that could not be displayed.
struct AdFailedToLoadEventArgs : AdErrorEventArgs {
  AdFailedToLoadEventArgs(std::string adUnitId, std::shared_ptr<const IAdError> error)
      : AdErrorEventArgs{std::move(adUnitId), error->ErrorCode(), error->ErrorMsg()}, AdError(std::move(error)) {}
  AdFailedToLoadEventArgs(std::string adUnitId, std::string errorCode, std::string errorMessage = {})
      : AdErrorEventArgs{std::move(adUnitId), std::move(errorCode), std::move(errorMessage)} {}

  /// The mediation service tells neither for a failure.
  std::string FiredTime, UniqueId;
  /// Null when only a code is known.
  std::shared_ptr<const IAdError> AdError;
};

/// What a rewarded ad paid. The label is empty and the amount 0 when the service's reward is not valid.
struct Reward {
  /// The ad unit id.
  std::string PlacementId;
  std::string Label;
  float Amount = 0;
  std::string UniqueId, FiredTime;
  std::shared_ptr<const IAdInfo> AdInfo;
};
