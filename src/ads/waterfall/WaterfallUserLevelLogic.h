#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ads/AdTypes.h"

/// Sent through `EventCenter` when a returning player's level has been raised.
enum class WaterfallEvent { InterLevelChange, RewardLevelChange };

/// Only these formats have a waterfall. For any other its operations answer 0 or nothing, and store nothing.
constexpr bool HasWaterfall(AdType type) { return type == AdType::Interstitial || type == AdType::Reward; }

/// Works out the player's level of each format from the eCPMs of the latest ads. Each level has an eCPM floor, which
/// depends on the player's country.
class WaterfallUserLevelLogic {
 public:
  /// A player without eCPM history starts at the top level.
  void InitData();

  /// The stored level.
  int GetUserLevelByAdType(AdType type) const;
  /// The highest level whose floor the eCPM reaches.
  int GetUserLevelByEcpm(float ecpm, AdType type);
  /// Pools the eCPM, and stores and reports the level that follows.
  int InsertAndGetUserLevel(float ecpm, AdType type);

  /// Raises the stored level of a player who has been away for long, so that the dearer units are tried again.
  void AutoAdjustLevel(AdType type, int userInstallDays, int64_t secondsAfterLastActive);
  /// Grades the first result after a raise (an eCPM of -1 is a failed load). False when it is not to be pooled.
  bool CheckFirstAdAfterAdjustLevel(AdType type, float ecpm);

 private:
  /// Also trims the pool to its length.
  int RefreshUserLevelByEcpmPool(std::vector<float>& pool, AdType type);
  std::vector<float> GetFloorList(AdType type);
  std::string GetCountryTire();

  /// Of the formats whose raise has not been graded yet.
  std::map<AdType, int> levelBeforeManualSwitch_;
  /// The position, from 1, of the player's tier.
  int userCountryTrie_ = 1;
};
