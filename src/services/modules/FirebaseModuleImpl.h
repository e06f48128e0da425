#pragma once

#include "services/modules/Modules.h"

/// Firebase analytics and crash reports. It is ready a moment after Init, if the SDK finds what it depends on.
class FirebaseModuleImpl : public IFirebaseModule, public Owner {
 public:
  void Init() override;
  bool IsReady() const override { return isReady_; }
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const Analysis::Params& params) override;
  std::string InstanceId() const override;

 private:
  void OnDependenciesChecked(const std::string& status);

  bool isReady_ = false;
  bool isInitializing_ = false;
  std::string instanceId_;
};
