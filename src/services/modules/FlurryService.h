#pragma once

#include "services/modules/Modules.h"

/// Event analytics through Flurry. An event that the SDK refuses is only warned about.
class FlurryService : public IFlurryService {
 public:
  void Init() override;
  void LogEvent(const std::string& name, const Analysis::TextMap& params) override;
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::string& key, const Analysis::Value& value) override;
};
