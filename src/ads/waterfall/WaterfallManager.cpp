/*
 * Maps the player's level to an ad unit and feeds load results back into that level. The unit
 * lists come from the config, lowest level first, and the level calculation is left to logic_.
 * InitData has to run first, as it fills the levels that the lookups use.
 */
#include "ads/waterfall/WaterfallManager.h"

#include <algorithm>

#include "config/topics/QvConfigManager.h"
#include "platform/Clock.h"
#include "services/device/NativeCaller.h"
#include "services/device/PlayerInfo.h"

void WaterfallManager::InitData() {
  logic_.InitData();
  reward_.userLevel = logic_.GetUserLevelByAdType(AdType::Reward);
  inters_.userLevel = logic_.GetUserLevelByAdType(AdType::Interstitial);
  // Ahead of the raise, whose event may preload.
  RefreshLastLoadedAdId();

  if (!QvConfigManager::Instance().GetTopicWaterfallSupplementSwitch()) return;
  const int64_t lastActive = NativeCaller::GetLastActiveTime();
  // In seconds; an unknown last activity counts as no absence, not as time since 1970.
  const int64_t timeAway = lastActive > 0 ? Clock::UnixSeconds() - lastActive : 0;
  for (const AdType type : {AdType::Reward, AdType::Interstitial}) {
    logic_.AutoAdjustLevel(type, PlayerInfo::Instance().DaysToInstall(), timeAway);
  }
}

bool WaterfallManager::IsWaterfallOpen() { return QvConfigManager::Instance().GetTopicWaterfallSwitch(); }

std::vector<std::string> WaterfallManager::GetAdIdListByType(AdType type) {
  if (!HasWaterfall(type)) return {};
  const auto& config = QvConfigManager::Instance();
  return (type == AdType::Reward ? config.GetTopicWaterfallRewardAdUnits() : config.GetTopicWaterfallIntersAdUnits())
      .value_or(std::vector<std::string>{});
}

std::string WaterfallManager::GetNextLevelAdId(const std::string& currentAdId, AdType type) {
  const auto units = GetAdIdListByType(type);
  // Stops above level 0, which has nothing below it. The signed index lets an empty list start at
  // -1 and skip the loop.
  for (auto level = std::ssize(units) - 1; level > 0; --level) {
    if (units[level] == currentAdId) return units[level - 1];
  }
  return {};
}

std::string WaterfallManager::GetAdIdByType(AdType type) const {
  const auto units = GetAdIdListByType(type);
  if (!IsWaterfallOpen() || units.empty()) return {};
  // A level beyond the list takes the top unit: level 7 of 5 units gives units[4].
  return units[std::min<size_t>(PositionOf(type).userLevel, units.size() - 1)];
}

std::string WaterfallManager::GetLastLoadAdByType(AdType type) const {
  return IsWaterfallOpen() && HasWaterfall(type) ? PositionOf(type).lastLoadedId : "";
}

void WaterfallManager::RefreshLastLoadedAdId() {
  inters_.lastLoadedId = GetAdIdByType(AdType::Interstitial);
  reward_.lastLoadedId = GetAdIdByType(AdType::Reward);
}

void WaterfallManager::AdLoaded(double revenue, AdType type, const std::string& adId) {
  const auto ecpm = static_cast<float>(revenue * RevenueToEcpm);
  if (logic_.CheckFirstAdAfterAdjustLevel(type, ecpm)) InsertEcpmByType(ecpm, type, adId);
}

void WaterfallManager::AdLoadFailed(AdType type) {
  // The check gets -1 as a mark for no ad, while the pool gets 0.
  if (logic_.CheckFirstAdAfterAdjustLevel(type, -1)) InsertEcpmByType(0, type, "");
}

void WaterfallManager::InsertEcpmByType(float ecpm, AdType type, const std::string& adId) {
  // Other types would otherwise overwrite the interstitial position. Below, level and last unit
  // change together; a failure leaves the unit empty.
  if (!HasWaterfall(type)) return;
  (type == AdType::Reward ? reward_ : inters_) = {logic_.InsertAndGetUserLevel(ecpm, type), adId};
}
