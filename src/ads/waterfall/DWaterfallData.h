/*
 * Stores eCPM pools, floors and last levels under separate keys for each ad type, so the two
 * waterfalls do not mix. The accessors pick their key through KeysOf and go straight to the saved
 * data, with no copy held here.
 */
#pragma once

#include <vector>

#include "ads/AdTypes.h"
#include "save/ADataPersistance.h"

/// The waterfall's saved state, for `AdType::Reward` and `AdType::Interstitial`.
class DWaterfallData : public ADataPersistanceSingleton<DWaterfallData> {
 public:
  using Ecpms = std::vector<float>;

  DWaterfallData() : ADataPersistanceSingleton("DWaterfall") {}

  /// The latest eCPMs, oldest first.
  Ecpms EcpmPool(AdType type) const { return GetData<Ecpms>(KeysOf(type).pool); }
  void SetEcpmPool(AdType type, const Ecpms& pool) { SaveData(KeysOf(type).pool, pool); }
  /// Empty until the floors have been fixed for the player.
  Ecpms EcpmFloorList(AdType type) const { return GetData<Ecpms>(KeysOf(type).floors); }
  void SetEcpmFloorList(AdType type, const Ecpms& floors) { SaveData(KeysOf(type).floors, floors); }
  int LastUserLevel(AdType type) const { return GetData<int>(KeysOf(type).level); }
  void SetLastUserLevel(AdType type, int level) { SaveData(KeysOf(type).level, level); }

  // Clears both ad types at once.
  void ClearAll() { ClearData(); }

 private:
  struct Keys {
    const char *pool, *floors, *level;
  };

  static Keys KeysOf(AdType type) {
    if (type == AdType::Reward) return {"RewardEcpmPool", "RewardEcpmFloorList", "LastRewardUserLevel"};
    // Any type other than Reward lands on the interstitial keys, so callers must pass one of the
    // two types.
    return {"InterstitialEcpmPool", "InterstitialEcpmFloorList", "LastInterstitialUserLevel"};
  }
};
