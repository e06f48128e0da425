#pragma once

#include <optional>
#include <vector>

/// What a won level brought, for the screens that follow it. The activity features add their own values, each in a
/// header of its folder (`GameWinRwardTypes`).
enum class GameWinRwardType : int {
  Inspiration = 0,
  Crown = 1,
};

/// One thing that a won level brought.
struct RewardItemData {
  GameWinRwardType RewardType;
  int RewardCount;

  bool operator==(const RewardItemData&) const = default;
};

/// Remembers what the last normal win brought, for the screens that follow it, and drops the progress of the level in
/// play when its grid is replaced.
class GamePlayHelp {
 public:
  /// Once, at start-up.
  static void Init();

  /// Whether the level just won finished a level group.
  static bool IsNewLevelGroup();
  static void SetLevelGroupState(bool isNew);

  /// Works out the rewards of the level just won; the top level has already advanced. Grants nothing.
  static std::vector<RewardItemData> AddGameWinRewardItems();
  static const std::vector<RewardItemData>& GetGameWinRewards();
  static std::optional<RewardItemData> GetGameWinRewardByType(GameWinRwardType rewardType);
  /// Forgets the win: at the next entry, or once the home page has shown it.
  static void ResetRewardsAndLevelGroupState();

  /// Clears everything saved about the normal level in progress.
  static void ResetMainPlayLevelData();
};
