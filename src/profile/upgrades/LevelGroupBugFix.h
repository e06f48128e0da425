#pragma once

#include <string_view>

#include "core/Singleton.h"
#include "save/SaveRecord.h"

/// Repairs, once, a level position that was saved under the level groups from before version 1.6.0.
class LevelGroupBugFix : public Singleton<LevelGroupBugFix>, SaveRecord {
 public:
  struct Position {
    /// Groups completed.
    int group = 0;
    /// The level within the next one, from 1.
    int level = 1;

    bool operator==(const Position&) const = default;
  };

  LevelGroupBugFix() : SaveRecord("LevelGroupBugFix") {}

  /// Run at every start, right after DPlayData::Init, with the version of the run before.
  void TryFixLocalLevelGroupData(std::string_view lastVersionName);
  /// Run when a sign-in brings a position from the backend. True when that position was repaired and taken over, or
  /// the local repair has already run; false from the second call on.
  bool TryFixFBLevelGroup(int serverGroup, int serverLevel);

  /// The same level in the current groups.
  static Position GetLevelData(int oldGroup, int oldLevel);

  STORED_VALUE(bool, IsInitFixedLevelGroupBug, "IS_INIT_FIXED_BUG");
  STORED_VALUE(bool, IsFBFixedLevelGroupBug, "IS_FB_LOGIN_FIX");
};
