#pragma once

// The interfaces through which the game reaches its platform services; SysModules holds one of each.

#include "core/Prelude.h"
#include "services/analytics/Params.h"

class IModule {
 public:
  virtual ~IModule() = default;
  virtual void Init() {}
  /// The second phase of start-up, once the ad mediation is up.
  virtual void Load() {}
};

class IFirebaseService : public IModule {};
class ICrashCollector : public IModule {};

class IFirebaseModule : public IModule {
 public:
  virtual bool IsReady() const = 0;
  /// Dropped while not ready.
  virtual void LogEvent(const std::string& name) = 0;
  /// Handed to the SDK, ready or not. Of the parameters only texts and numbers are sent.
  virtual void LogEvent(const std::string& name, const Analysis::Params& params) = 0;
  virtual std::string InstanceId() const = 0;
};

/// Values that can be changed without a release. Each getter gives the default for a key that is absent.
class IRemoteConfig : public IModule {
 public:
  virtual std::string GetStrValue(std::string_view key, const std::string& defaultValue) const = 0;
  /// Of single precision only.
  double GetDoubleValue(std::string_view key, double defaultValue) const;
  int64_t GetLongValue(std::string_view key, int64_t defaultValue) const;
  int GetIntValue(std::string_view key, int defaultValue) const;
  /// Both throw for a text that is not JSON of that shape.
  Json GetObject(std::string_view key, const Json& defaultValue) const;
  Json GetArray(std::string_view key, const Json& defaultValue) const;
};

/// Where the installation came from, as the attribution service tells it.
struct ConversionData {
  std::string install_time;
  std::string af_sub1;
  std::string media_source;
  bool is_fb = false;
  std::string advertising_id;
  std::string campaign;
  std::string campaignId;
  std::string af_status;
  std::string agency;
  std::string af_adset;
  std::string adset;
  std::string adgroup;
  std::string adgroup_id;
  std::string af_channel;
  bool is_first_launch = false;
  std::string af_siteid;
  std::string af_ad;
  std::string af_ad_id;
  std::string utm_source;
  std::string utm_medium;
  std::string utm_campaign;

  std::string ToString() const;
};

class IAppsFlyerService : public IModule {
 public:
  virtual const ConversionData& GetConversionData() const = 0;
  virtual void LogEvent(const std::string& name, const Analysis::TextMap& params) = 0;
  virtual void UpdateConversionData(const std::string& json) = 0;
  virtual void GetConversionDataFailed(const std::string& error) = 0;
  virtual std::string AppsFlyerId() const = 0;
};

class IFlurryService : public IModule {
 public:
  virtual void LogEvent(const std::string& name, const Analysis::TextMap& params) = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::string& key, const Analysis::Value& value) = 0;
};

/// The kinds of activity whose milestones are reported to the advertising networks.
enum class CommerceEvent {
  AdInterstitial,
  AdReward,
  ClassicGameWin,
  NewBieLogin7Day,
  AnyHint,
  AnyIAP,
  /// Counted in seconds.
  PlayerActiveTime,
};

class ICommerceEventReport : public IModule {
 public:
  /// Counts the activity, and reports the milestone that this reaches.
  virtual void TriggerEvent(CommerceEvent event, int count = 1) = 0;
  virtual void UpdateEventConfig() = 0;
};
