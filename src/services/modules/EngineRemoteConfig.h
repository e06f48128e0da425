#pragma once

#include "services/modules/Modules.h"
#include "services/sdk/AnalyticsSdks.h"

/// The configuration service that can replace hosts and keys, and that gives the player A/B-test tags. Load fetches.
class EngineRemoteConfig : public IRemoteConfig, public Owner {
 public:
  void Init() override;
  void Load() override;
  /// Whether a fetch of this run has brought fresh values.
  bool IsUpdated() const { return updated_; }

  std::string GetStrValue(std::string_view key, const std::string& defaultValue) const override;

 private:
  void ApplyRemoteSettings(IEngineConfigSdk::Origin origin);

  bool updated_ = false;
};
