#pragma once

#include <algorithm>

#include "config/ConfigChapterList.h"
#include "save/DPlayData.h"

/// Makes `level` the one to play next. The tables must be loaded.
inline void SetTopLevel(int level) {
  const DataLevelgroup* group = ConfigChapterList::GetLevelGroupItemByLevel(level);
  const auto& groups = ConfigChapterList::GetLevelGroupList();
  auto& play = DPlayData::Instance();
  play.SetCompletedLevelGroupCount(static_cast<int>(std::ranges::find(groups, group) - groups.begin()));
  play.SetCurrentLevelGroupLevel(level - group->BaseLevel + 1);
  play.UpdateLevelInfo(false);
}
