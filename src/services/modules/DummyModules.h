#pragma once

// Modules without an SDK behind them, which keep a slot filled so that callers need not care.

#include "services/modules/Modules.h"

class DummyFirebaseService : public IFirebaseService {};
class DummyCrashCollector : public ICrashCollector {};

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
