#pragma once

#include "services/modules/Modules.h"

/// Install attribution and in-app events through AppsFlyer. The attribution is asked for once, and then kept.
class AppsFlyerService : public IAppsFlyerService {
 public:
  /// The stored setting that holds the last attribution received, or the last error.
  static constexpr const char* APPSFLYER_CONVERSIONDATA_KEY = "af_conver_data";

  void Init() override;
  const ConversionData& GetConversionData() const override { return conversionData_; }
  void LogEvent(const std::string& name, const Analysis::TextMap& params) override;
  /// Once a media source is known, newer data takes effect only at the next start.
  void UpdateConversionData(const std::string& json) override;
  void GetConversionDataFailed(const std::string& error) override;
  std::string AppsFlyerId() const override;
  /// Sends a test event.
  void Validate();

 private:
  void RefreshConversionData();

  ConversionData conversionData_;
};
