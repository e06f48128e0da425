#pragma once

#include <utility>

#include "config/tables/JourneyTables.h"

/// Numbers the levels from 1 through the groups of every chapter, and answers where a level lies. Main thread only.
///
/// Every query builds the index first if need be. Records come back null for an unknown id or level; the queries that
/// answer a plain value throw ConfigError instead.
class ConfigChapterList {
 public:
  /// Builds the index, once the tables are loaded. Throws ConfigError when they name a missing chapter or group.
  static void Init();
  static bool Inited();

  /// The highest level there is.
  static int GetMaxLevelId();

  // Chapters

  /// In play order.
  static const std::vector<std::string>& GetDisplayChapterIds();
  static const DataChapter_List* GetDisplayChapterListItem(const std::string& displayId);
  static std::vector<const DataLevelgroup*> GetLevelGroups(const std::string& chapterDisplayId);
  /// Its first and last level.
  static std::pair<int, int> GetChapterLevelRange(const std::string& displayId);
  /// The DataChapter id of the last chapter.
  static std::string GetMaxChapterId();

  // Level groups

  /// Their ids and their records, in play order.
  static const std::vector<std::string>& GetLevelGroupSequence();
  static const std::vector<const DataLevelgroup*>& GetLevelGroupList();
  static const DataLevelgroup* GetGroupItemByIndex(int index);
  static const DataLevelgroup* GetLevelGroupItem(const std::string& id);
  static const DataLevelgroup* GetLevelGroupItemByLevel(int level);
  static std::optional<std::string> GetGroupIdByLevel(int level);
  /// Its first and last level.
  static std::pair<int, int> GetLevelGroupRangeBySequence(const std::string& levelGroupId);
  /// The number of levels before the group.
  static int GetBaseLevel(const std::string& levelGroupId);

  // Backdrops

  static std::string GetBackGroundNameByLevel(int level);
  /// The first backdrop of each of the next chapters that begin at `fromLevel` or later.
  static std::vector<std::string> GetLevelGroupsFirstBgList(int fromLevel, int chapterCount);
};
