#pragma once

// The outside analytics, attribution and crash services, as far as the game uses them. Callbacks come on the main
// thread, in a later frame.

#include "core/Prelude.h"
#include "services/analytics/Params.h"
#include "services/sdk/Sdk.h"

class IFlurrySdk {
 public:
  struct Options {
    std::string apiKey;
    bool crashReporting = false;
    bool logging = false;
    bool verbose = false;
    bool messaging = false;
  };
  enum class Status { Failed, Recorded, UniqueCountExceeded, ParamsCountExceeded, LogCountExceeded, LoggingDelayed };

  static std::unique_ptr<IFlurrySdk> Create();
  virtual ~IFlurrySdk() = default;

  virtual void Start(const Options& options) = 0;
  virtual Status LogEvent(const std::string& name, const Analysis::TextMap& params) = 0;
};

class IAppsFlyerSdk {
 public:
  class Receiver {
   public:
    virtual ~Receiver() = default;
    virtual void OnConversionData(const std::string& json) = 0;
    virtual void OnConversionDataFailed(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& json) = 0;
    virtual void OnAppOpenAttributionFailed(const std::string& error) = 0;
  };

  static std::unique_ptr<IAppsFlyerSdk> Create();
  virtual ~IAppsFlyerSdk() = default;

  /// Holds everything back until SetCustomerUserId.
  virtual void WaitForCustomerUserId() = 0;
  virtual void SetHost(const std::string& prefix, const std::string& host) = 0;
  /// The receiver lasts as long as the process.
  virtual void Init(const std::string& devKey, const std::string& appId, Receiver& receiver) = 0;
  virtual void SetCustomerUserId(const std::string& id) = 0;
  virtual void Start() = 0;
  virtual void RequestConversionData() = 0;
  virtual void SendEvent(const std::string& name, const Analysis::TextMap& params) = 0;
  /// The id of this installation. Any thread.
  virtual std::string AppsFlyerId() = 0;
};

class IFirebaseSdk {
 public:
  // The SDK's standard names.
  static constexpr const char* kEventAdImpression = "ad_impression";
  static constexpr const char* kAdPlatform = "ad_platform";
  static constexpr const char* kAdSource = "ad_source";
  static constexpr const char* kAdFormat = "ad_format";
  static constexpr const char* kAdUnitName = "ad_unit_name";
  static constexpr const char* kValue = "value";
  static constexpr const char* kCurrency = "currency";
  static constexpr std::string_view kAvailable = "Available";

  static std::unique_ptr<IFirebaseSdk> Create();
  virtual ~IFirebaseSdk() = default;

  /// Answers the name of the dependencies' status; kAvailable when the SDK can be used.
  virtual void CheckAndFixDependencies(OwnerRef owner, std::function<void(const std::string& status)> onDone) = 0;
  virtual void EnableAnalyticsCollection() = 0;
  virtual void EnableCrashCollection() = 0;
  virtual void SetCrashUserId(const std::string& id) = 0;
  virtual void GetInstanceId(OwnerRef owner, std::function<void(const std::string& id)> onDone) = 0;
  /// The parameters are texts and numbers.
  virtual void LogEvent(const std::string& name, const Analysis::Params& params) = 0;
};

class IFacebookEventsSdk {
 public:
  static std::unique_ptr<IFacebookEventsSdk> Create();
  virtual ~IFacebookEventsSdk() = default;

  virtual void LogAppEvent(const std::string& name) = 0;
  virtual void LogPurchase(float amount, const std::string& currency, const Analysis::TextMap& params) = 0;
};

/// A configuration service keyed by attributes of the user and the app.
class IEngineConfigSdk {
 public:
  /// Where the values in force after a fetch came from.
  enum class Origin { Default, Cached, Remote };

  static std::unique_ptr<IEngineConfigSdk> Create();
  virtual ~IEngineConfigSdk() = default;

  virtual void SetCustomUserId(const std::string& id) = 0;
  virtual void Fetch(const Analysis::Params& userAttributes, const Analysis::Params& appAttributes) = 0;
  /// The values in force, each as text.
  virtual Analysis::TextMap Values() const = 0;

  Signal<Origin> FetchCompleted;
};
