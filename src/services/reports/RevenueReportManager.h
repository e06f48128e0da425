#pragma once

#include "core/Singleton.h"
#include "platform/OrderedMap.h"

class IAdManager;

/// Adds up the ad revenue of the installation and, while the player is new enough, reports a milestone each time it has
/// grown by more than a remotely configured threshold for the player's country. Main thread only.
class RevenueReportManager : public Singleton<RevenueReportManager> {
 public:
  RevenueReportManager() { UpdateConfig(); }

  /// Listens to what its ads earn, in place of any earlier one.
  void SetAdManager(IAdManager& adManager);
  void TearDownAdManagerListener() { listening_.Renew(); }

  /// Reads the milestones from the remote configuration again.
  void UpdateConfig();
  /// An impression earned so many US dollars.
  void OnAdRevenueBack(double revenue);

  static void Log(std::string_view text);

 private:
  struct RevenueReportConfigData {
    std::string name;
    /// It is live for so many minutes after the first start.
    int time = 0;
    /// Thresholds by upper-case country code, and under "normal" for all others.
    OrderedMap<std::string, double> country;
  };

  void TryReport(double currentRevenue);

  std::vector<RevenueReportConfigData> reportConfigs_;
  Owner listening_;
};
