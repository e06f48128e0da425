/*
 * Compares today's counters in DAds with the remote caps each time it is asked, and keeps no state
 * of its own. Callers get the one shared rule object from AdProtectionManager and ask it by
 * format.
 */
#include "ads/policies/AdProtection.h"

#include "config/RemoteConfigManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "save/DAds.h"

const IAdProtection& AdProtectionManager::AdProtection() {
  static const AdProtectionMobile protection;
  return protection;
}

bool AdProtectionMobile::CanShowAd(AdProtectionType type) const {
  if (type == AdProtectionType::Banner) return CanShowBanner();
  return type == AdProtectionType::Interstitial ? CanShowInter() : CanShowReward();
}

bool AdProtectionMobile::CanShowInter() {
  const auto& config = QvConfigManager::Instance();
  const auto& ads = DAds::Instance();
  // Both counts must be below their caps. With a show cap of 5, the fifth show is allowed and the
  // sixth refused; a cap of 0 refuses the format altogether.
  return ads.InterShow.Today() < config.IntersMaxShow() && ads.InterClick.Today() < config.IntersMaxClick();
}

bool AdProtectionMobile::CanShowReward() {
  const auto& config = QvConfigManager::Instance();
  const auto& ads = DAds::Instance();
  return ads.RewardShow.Today() < config.RewardMaxShow() && ads.RewardClick.Today() < config.RewardMaxClick();
}

bool AdProtectionMobile::CanShowBanner() {
  const auto& config = RemoteConfigManager::Instance();
  if (!config.BannerProtect()) return true;
  const int limit = config.BannerProtectMaxShowCount(), shown = DAds::Instance().BannerShow.Today();
  Logging::Debug("AdProtectionMobile --  CanShowBanner max:{0} current:{1}", limit, shown);
  return shown < limit;
}
