#pragma once

#include <string>
#include <vector>

#include "ads/waterfall/WaterfallUserLevelLogic.h"
#include "core/Singleton.h"

/// The eCPM waterfall: each format has a list of ad units with rising floors, and the player is asked for at the level
/// that the latest ads have paid for. Wherever there is no unit to give, the answer is empty.
class WaterfallManager : public Singleton<WaterfallManager> {
 public:
  /// Once, at start-up. A raise for a returning player shows in the units only after the next ad has loaded.
  void InitData();

  static bool IsWaterfallOpen();
  /// Level 0 first.
  static std::vector<std::string> GetAdIdListByType(AdType type);
  /// The unit to try after `currentAdId` has failed: one level lower.
  static std::string GetNextLevelAdId(const std::string& currentAdId, AdType type);

  int RewardUserLevel() const { return reward_.userLevel; }
  int IntersUserLevel() const { return inters_.userLevel; }
  /// The unit of the player's level.
  std::string GetAdIdByType(AdType type) const;
  /// The unit that the game is to load and show: the one that filled last.
  std::string GetLastLoadAdByType(AdType type) const;
  /// Makes that the unit of the player's level, for both formats.
  void RefreshLastLoadedAdId();

  void AdLoaded(double revenue, AdType type, const std::string& adId);
  /// Not even the lowest unit filled.
  void AdLoadFailed(AdType type);

  WaterfallUserLevelLogic& GetLogic() { return logic_; }

 private:
  struct Position {
    int userLevel = 0;
    std::string lastLoadedId;
  };

  const Position& PositionOf(AdType type) const { return type == AdType::Reward ? reward_ : inters_; }
  void InsertEcpmByType(float ecpm, AdType type, const std::string& adId);

  WaterfallUserLevelLogic logic_;
  Position reward_, inters_;
};
