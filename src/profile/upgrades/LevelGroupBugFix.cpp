/*
 * Translates a saved position, given as completed groups and a level within the next one, from the
 * old level groups to the current ones. Both entry points decide whether the position needs it and
 * then go through Repair, which writes the result to DPlayData. Two stored flags keep the local
 * and the sign-in repair from running again, and the sign-in path also looks at the local flag.
 */
#include "profile/upgrades/LevelGroupBugFix.h"

#include <algorithm>

#include "config/ConfigChapterList.h"
#include "config/GameSettingManager.h"
#include "core/Tools.h"
#include "platform/Prefs.h"
#include "save/DPlayData.h"
#include "services/modules/SysModules.h"

namespace {

/// 1.6.0, the first version with the current groups.
constexpr int kFixVersionCode = 106000;
/// 1.5.7. From this version on, only positions past the settings' level count were wrong.
constexpr int kMaxNeedFixVersionCode = 105070;

// Gives 0 when no first version was recorded, which counts as older than the fix and keeps the
// player eligible.
int FirstAppVersionCode() {
  const std::string version = Prefs::GetString(SysModules::APP_FIRST_VERSION);
  return version.empty() ? 0 : Tools::CovertVersionToCode(version);
}

void Repair(int oldGroup, int oldLevel) {
  const auto [group, level] = LevelGroupBugFix::GetLevelData(oldGroup, oldLevel);
  DPlayData& play = DPlayData::Instance();
  play.SetCompletedLevelGroupCount(group);
  play.SetCurrentLevelGroupLevel(level);
  play.UpdateLevelInfo(false);
}

}  // namespace

void LevelGroupBugFix::TryFixLocalLevelGroupData(std::string_view lastVersionName) {
  const DPlayData& play = DPlayData::Instance();
  // These early returns leave the flag unset, so the conditions are tested again at the next
  // start.
  if (IsInitFixedLevelGroupBug() || play.TopLevel() < 2 || FirstAppVersionCode() >= kFixVersionCode) return;

  const int last = Tools::CovertVersionToCode(lastVersionName);
  if (last >= kFixVersionCode) return;
  if (last >= kMaxNeedFixVersionCode && play.TopLevel() <= GameSettingManager::Instance().MaxLevelCount()) return;
  Repair(play.CompletedLevelGroupCount(), play.CurrentLevelGroupLevel());
  SetIsInitFixedLevelGroupBug(true);
}

bool LevelGroupBugFix::TryFixFBLevelGroup(int serverGroup, int serverLevel) {
  if (IsFBFixedLevelGroupBug()) return false;
  // Set before the checks below, so only the first sign-in is ever considered, whatever comes of
  // it.
  SetIsFBFixedLevelGroupBug(true);
  if (IsInitFixedLevelGroupBug()) return true;

  const DPlayData& play = DPlayData::Instance();
  const int localGroup = play.CompletedLevelGroupCount();
  const DataLevelgroup* localRecord = ConfigChapterList::GetGroupItemByIndex(localGroup);
  const DataLevelgroup* serverRecord = ConfigChapterList::GetGroupItemByIndex(serverGroup);
  if (!localRecord || !serverRecord) return false;

  // Turns each position into one comparable number, taking all completed groups to be as long as
  // the current one: 3 groups of 20 and level 5 give 65.
  const int server = serverLevel + serverGroup * serverRecord->LevelNum();
  const int local = play.CurrentLevelGroupLevel() + localGroup * localRecord->LevelNum();
  if (server <= local || server <= GameSettingManager::Instance().MaxLevelCount()) return false;
  Repair(serverGroup, serverLevel);
  return true;
}

// Goes through the absolute level number. With old groups of 10, 20 and 30 levels, group 2 and
// level 5 make 5 + 10 + 20 = 35. If the current groups end at 20 and 40, the second holds it; its
// BaseLevel is 21, so the result is group 1, level 15.
LevelGroupBugFix::Position LevelGroupBugFix::GetLevelData(int oldGroup, int oldLevel) {
  if (oldGroup <= 0) return {oldGroup, oldLevel};

  auto oldGroups = DataChapter_Check156::GetList();
  std::ranges::sort(oldGroups, {}, &DataChapter_Check156::id);
  const int oldCount = static_cast<int>(oldGroups.size());
  // Keeps a level beyond its old group's end from spilling into the next group.
  if (oldGroup < oldCount) oldLevel = std::min(oldLevel, oldGroups[oldGroup]->level);
  int level = oldLevel;
  for (int i = 0; i < std::min(oldGroup, oldCount); ++i) level += oldGroups[i]->level;

  const auto& groups = ConfigChapterList::GetLevelGroupList();
  // Finds the first group that ends at or after the level, which relies on the list ascending by
  // LastLevel. A level past the last group returns the position unchanged.
  const auto group = std::ranges::lower_bound(groups, level, {}, &DataLevelgroup::LastLevel);
  if (group == groups.end()) return {oldGroup, oldLevel};
  return {static_cast<int>(group - groups.begin()), level - (*group)->BaseLevel + 1};
}
