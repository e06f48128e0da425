#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "platform/OrderedMap.h"
#include "platform/Signal.h"

/// The records of the ad-mediation service.
namespace MaxSdk {

enum class Format { Banner, Interstitial, Rewarded };

enum class ErrorCode {
  Unspecified = -1,
  NoFill = 204,
  AdLoadFailed = -5001,
  AdDisplayFailed = -4205,
  NetworkError = -1000,
  NetworkTimeout = -1001,
  NoNetwork = -1009,
  FullscreenAdAlreadyShowing = -23,
  FullscreenAdNotReady = -24,
  NoActivity = -5601,
  DontKeepActivitiesEnabled = -5602,
};

/// "BANNER", "INTER" or "REWARDED".
std::string FormatText(Format format);
/// The code's name; its number when it has none.
std::string ErrorCodeText(ErrorCode code);

/// What one ad network answered to a request.
struct NetworkResponse {
  enum class LoadState { NotAttempted, Loaded, Failed };
  struct Failure {
    ErrorCode Code = ErrorCode::Unspecified;
    std::string Message;
  };

  LoadState AdLoadState = LoadState::NotAttempted;
  std::string NetworkName;
  std::string AdapterVersion;
  OrderedMap<std::string, std::string> Credentials;
  int64_t LatencyMillis = 0;
  std::optional<Failure> Error;
};

/// The networks that a request was offered to, in order.
struct WaterfallInfo {
  std::vector<NetworkResponse> NetworkResponses;
};

struct AdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;
  std::string NetworkName;
  /// The network's own id of the unit.
  std::string NetworkPlacement;
  std::string Placement;
  std::string CreativeIdentifier;
  /// In US dollars.
  double Revenue = 0;
  std::string RevenuePrecision;
  std::optional<WaterfallInfo> Waterfall;
  /// When the callback fired: Unix milliseconds, in decimal.
  std::string FiredTime;
  std::string RequestId;
  std::string UniqueId;

  std::string ToString() const;
};

struct ErrorInfo {
  ErrorCode Code = ErrorCode::Unspecified;
  std::string Message;
  std::string AdLoadFailureInfo;
  std::optional<WaterfallInfo> Waterfall;
};

struct Reward {
  std::string Label;
  int Amount = 0;

  bool IsValid() const { return !Label.empty() && Amount > 0; }
};

/// What the service reports of one format; the text is the ad unit id. All come on the main thread, except that
/// OnAdRevenuePaid may come on any.
struct Callbacks {
  using AdSignal = Signal<const std::string&, const AdInfo&>;

  AdSignal OnAdLoaded, OnAdClicked, OnAdRevenuePaid;
  Signal<const std::string&, const ErrorInfo&> OnAdLoadFailed;
  // Interstitial and rewarded ads.
  AdSignal OnAdDisplayed, OnAdHidden;
  Signal<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailed;
  // Rewarded ads.
  Signal<const std::string&, const Reward&, const AdInfo&> OnAdReceivedReward;
  // Banners.
  AdSignal OnAdExpanded, OnAdCollapsed;
};

}  // namespace MaxSdk

/// The ad-mediation service. Ads live inside it and are addressed by their unit's id. Main thread only.
class IMediationSdk {
 public:
  static std::unique_ptr<IMediationSdk> Create();
  virtual ~IMediationSdk() = default;

  virtual void SetSdkKey(const std::string& key) = 0;
  /// Ends in OnSdkInitialized, in a later frame.
  virtual void InitializeSdk() = 0;
  virtual void SetHasUserConsent(bool consent) = 0;
  virtual void SetVerboseLogging(bool verbose) = 0;
  virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;

  /// For a banner, a refresh by hand.
  virtual void Load(MaxSdk::Format format, const std::string& unit) = 0;
  // Interstitial and rewarded ads.
  virtual bool IsReady(MaxSdk::Format format, const std::string& unit) const = 0;
  virtual void Show(MaxSdk::Format format, const std::string& unit) = 0;

  /// At the bottom centre, hidden and with a clear background. It starts loading by itself.
  virtual void CreateBanner(const std::string& unit) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void DestroyBanner(const std::string& unit) = 0;
  virtual void SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) = 0;
  virtual void StopBannerAutoRefresh(const std::string& unit) = 0;

  Signal<> OnSdkInitialized;
  MaxSdk::Callbacks Banner, Interstitial, Rewarded;
  /// Of medium rectangles, which the game does not ask for.
  MaxSdk::Callbacks MRec;
};
