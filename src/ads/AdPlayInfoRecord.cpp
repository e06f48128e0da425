/*
 * Keeps a lasting count per ad format in the preferences and passes full-screen shows on to the
 * commerce report.
 */
#include "ads/AdPlayInfoRecord.h"

#include "platform/Prefs.h"
#include "services/modules/SysModules.h"

namespace {

// The format is part of the stored key, as in "ad_play_local_data_reward", so renaming one
// restarts its count at 0.
void HandleAdPlay(const std::string& format, std::optional<CommerceEvent> milestone = {}) {
  const std::string key = "ad_play_local_data_" + format;
  Prefs::SetInt(key, Prefs::GetInt(key, 0) + 1);
  if (milestone) SysModules::Instance().CommerceReport().TriggerEvent(*milestone, 1);
}

}  // namespace

AdPlayInfoRecord::AdPlayInfoRecord(IAdManager& adManager) {
  adManager.OnInterstitialAdOpened.Add(
      this, [](const auto&) { HandleAdPlay("interstitial", CommerceEvent::AdInterstitial); });
  adManager.OnRewardedAdOpened.Add(this, [](const auto&) { HandleAdPlay("reward", CommerceEvent::AdReward); });
  // Banners are counted per load and trigger no milestone.
  adManager.OnBannerAdLoaded.Add(this, [](const auto&) { HandleAdPlay("banner"); });
}
