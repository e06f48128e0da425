#pragma once

#include <string>
#include <vector>

#include "services/analytics/Logger.h"

/// Collects the analytics events logged while it lives, with the parameters as their callers gave them.
class AnalyticsCapture : public platform::Owner {
 public:
  AnalyticsCapture() {
    Analysis::Logger::Observe(this, [this](const std::string& name, const Analysis::Params& params) {
      names_.push_back(name);
      params_.push_back(params);
    });
  }

  /// In the order logged.
  const std::vector<std::string>& Names() const { return names_; }

  /// The parameters of each event of that name, as JSON text: {"v1":2,"s1":"Plane"}.
  std::vector<std::string> Of(std::string_view name) const {
    std::vector<std::string> texts;
    for (size_t i = 0; i < names_.size(); ++i) {
      if (names_[i] == name) texts.push_back(params_[i].ToJsonText());
    }
    return texts;
  }

  /// The parameters of the latest event of that name; empty when there was none.
  Analysis::Params Last(std::string_view name) const {
    for (size_t i = names_.size(); i-- > 0;) {
      if (names_[i] == name) return params_[i];
    }
    return {};
  }

 private:
  std::vector<std::string> names_;
  std::vector<Analysis::Params> params_;
};
