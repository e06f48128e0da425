#pragma once

#include <map>

#include "services/modules/Modules.h"

/// Counts the player's activity for the life of the installation, and reports a milestone to the advertising networks
/// when a count reaches a remotely configured value soon enough after the install. An activity is counted only after
/// Load, and only while the configuration mentions it. Main thread only.
class CommerceEventReport : public ICommerceEventReport {
 public:
  void Load() override { InitEventMap(); }
  void UpdateEventConfig() override { InitEventMap(); }
  void TriggerEvent(CommerceEvent event, int count) override;

  static int EventCount(CommerceEvent event);
  /// Gives the new count.
  static int IncrEventCount(CommerceEvent event, int step);

 private:
  /// A milestone that can still be reached.
  struct REvent {
    /// Reports it, and says so, when this is its count and it is not too late.
    bool Trigger(int hours, int count) const;

    std::string eventName;
    int requestCount = 0;
    int hoursAfterInstall = 0;
  };

  void InitEventMap();

  std::map<CommerceEvent, std::vector<REvent>> eventMap_;
};
