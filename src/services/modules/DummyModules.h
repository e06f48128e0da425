#pragma once

// Modules without an SDK behind them, which keep a slot filled so that callers need not care.

#include "services/modules/Modules.h"

class DummyFirebaseService : public IFirebaseService {};
class DummyCrashCollector : public ICrashCollector {};

/// Never ready, and refuses every event with an exception.
class DummyFirebaseModule : public IFirebaseModule {
 public:
  bool IsReady() const override { return false; }
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const Analysis::Params&) override { LogEvent(name); }
  std::string InstanceId() const override { return {}; }
};

/// Answers from a built-in sample: "sample_string", "sample_long", "sample_double" and "sample_object".
class DummyRemoteConfig : public IRemoteConfig {
 public:
  std::string GetStrValue(std::string_view key, const std::string& defaultValue) const override;
};

/// Knows no attribution, and writes events to the debug log.
class DummyAppsFlyerService : public IAppsFlyerService {
 public:
  const ConversionData& GetConversionData() const override { return conversionData_; }
  void LogEvent(const std::string& name, const Analysis::TextMap& params) override;
  void UpdateConversionData(const std::string&) override {}
  void GetConversionDataFailed(const std::string&) override {}
  std::string AppsFlyerId() const override { return {}; }

 private:
  ConversionData conversionData_;
};

/// Writes events to the debug log.
class DummyFlurryService : public IFlurryService {
 public:
  void LogEvent(const std::string& name, const Analysis::TextMap& params) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::string& key, const Analysis::Value& value) override;
};
