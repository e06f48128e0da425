#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/ProfileTables.h"
#include "core/EventCenter.h"
#include "economy/bag/RewardInfo.h"
#include "save/ADataPersistance.h"

namespace AchievementType {
/// The ladder of titles, earned with inspiration.
inline constexpr int Title = 101;
}  // namespace AchievementType

/// One step of a ladder.
struct AchievementData {
  const DataAchievement& Config;
  RewardInfo::ConditionList Conditions;

  bool Reached() const;
  /// The first item condition's target; nothing when the step has none.
  std::optional<int> ItemTarget() const;
};

/// The steps of one type, in table order; the current step is the first one not reached.
struct AchievementInfo {
  int Type = 0;
  std::vector<std::unique_ptr<AchievementData>> Achievements;
  AchievementData* Current = nullptr;
  /// The last reached step of the unbroken run at the start of the ladder.
  AchievementData* CurrentFinished = nullptr;

  void CheckState();
  const AchievementData* GetAchievementData(int achievementId) const;
  /// -1 for a step of another ladder.
  int GetIndex(const AchievementData& step) const;
};

/// The ladders of achievements, which follow the bag: nothing is stored, and each relevant change of the bag moves the
/// ladders that name that item.
class AchievementManager : public ADataPersistanceSingleton<AchievementManager> {
 public:
  AchievementManager() : ADataPersistanceSingleton("AchievementManager") {}

  /// Once, at start-up, after the bag and the tables.
  void Init();
  /// Null for a type that has no steps.
  const AchievementInfo* GetAchievementInfo(int type) const;
  /// "50-199", or "5000+" for the last step of its ladder.
  std::string GetAchievementDurationString(const AchievementData* step) const;

 private:
  void OnItemNumChangeCallBack(const EventObj& event);

  std::map<int, AchievementInfo> achievementInfos;
  std::map<int, std::vector<int>> achievementItemIds;
};
