#pragma once

#include <optional>
#include <string>

#include "services/sdk/MediationSdk.h"

/// What is known of one ad.
class IAdInfo {
 public:
  virtual ~IAdInfo() = default;

  virtual std::string RequestId() const = 0;
  /// The ad network, by our own name for it where we have one.
  virtual std::string Vendor() const = 0;
  virtual std::string AdGroupId() const = 0;
  /// The id under which that network knows the ad.
  virtual std::string VerdorAdId() const = 0;
  virtual std::string PlacementId() const = 0;
  virtual std::string AdUnitIdentifier() const = 0;
  /// Unix milliseconds, in decimal.
  virtual std::string FiredTime() const = 0;
  virtual std::string UniqueId() const = 0;
  /// In US dollars.
  virtual double Revenue() const = 0;
  /// The mediation service's own record; may be null.
  virtual const MaxSdk::AdInfo* OriginAdInfo() const = 0;
};

class IAdError {
 public:
  virtual ~IAdError() = default;

  virtual std::string ErrorCode() const = 0;
  virtual std::string ErrorMsg() const = 0;
};

/// Our names for the ad networks.
struct RoasAdVendorName {
  static constexpr const char* FerrowAd = "ferrow";
  static constexpr const char* AppLovin = "applovin";
  static constexpr const char* AdMob = "admob";
  static constexpr const char* FaceBook = "facebook";
  static constexpr const char* InMobi = "inmobi";
  static constexpr const char* AdColony = "adcolony";
  static constexpr const char* Vungle = "vungle";
  static constexpr const char* Pangle = "pangle";
  static constexpr const char* Verve = "pubnative";
  static constexpr const char* IronSource = "ironsource";
  static constexpr const char* MyTarget = "mytarget";
  static constexpr const char* Smaatto = "smaato";
  static constexpr const char* Fyber = "inneractive";
};

/// An ad of the mediation service. Without the service's record every text is empty and the revenue is 0.
class MaxAdInfo : public IAdInfo {
 public:
  static constexpr const char* VerveAppName = "Tessaly";

  explicit MaxAdInfo(std::optional<MaxSdk::AdInfo> adInfo);

  std::string RequestId() const override { return adInfo_.RequestId; }
  std::string Vendor() const override { return roasVendorName_; }
  std::string AdGroupId() const override { return {}; }
  std::string VerdorAdId() const override;
  std::string PlacementId() const override { return adInfo_.Placement; }
  std::string AdUnitIdentifier() const override { return adInfo_.AdUnitIdentifier; }
  std::string FiredTime() const override { return adInfo_.FiredTime; }
  std::string UniqueId() const override { return adInfo_.UniqueId; }
  double Revenue() const override { return adInfo_.Revenue; }
  const MaxSdk::AdInfo* OriginAdInfo() const override { return known_ ? &adInfo_ : nullptr; }

 private:
  bool known_;
  MaxSdk::AdInfo adInfo_;
  std::string roasVendorName_;
};

class MaxAdError : public IAdError {
 public:
  explicit MaxAdError(MaxSdk::ErrorInfo error) : MaxError(std::move(error)) {}

  std::string ErrorCode() const override { return MaxSdk::ErrorCodeText(MaxError.Code); }
  std::string ErrorMsg() const override { return MaxError.Message; }

  const MaxSdk::ErrorInfo MaxError;
};
