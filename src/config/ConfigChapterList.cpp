/*
 * Lays the chapters end to end in numeric order and gives each group the next run of level
 * numbers. Init writes the results both into the table rows themselves and into one shared index,
 * which points to those rows. Queries by level or position read the index, while queries by id
 * read the numbered row. Both go through Init first, because the computed fields mean nothing
 * before it has run.
 */
#include "config/ConfigChapterList.h"

#include <fmt/core.h>

#include <algorithm>

#include "config/tables/Bytes.h"
#include "platform/Text.h"

namespace {

struct Index {
  std::vector<std::string> chapterListIds;
  std::vector<std::string> levelGroupSequences;
  std::vector<const DataLevelgroup*> levelGroupSortedList;
  /// The group of level 1, of level 2 and so on.
  std::vector<const DataLevelgroup*> groupOfLevel;
};

// Allocated once and never destroyed, so no query can meet a dead index while the program shuts
// down.
Index& TheIndex() {
  static Index& index = *new Index;
  return index;
}

const Index& Built() {
  ConfigChapterList::Init();
  return TheIndex();
}

// The row for writing, since Init stores computed fields in it. An unknown id throws here, where
// the table's own Get is used for the queries that may answer null.
template <class Record>
Record& Row(const std::string& id) {
  Record* record = Record::Edit(id);
  if (!record) throw ConfigError(fmt::format("{} has no row \"{}\"", Record::kConfigName, id));
  return *record;
}

template <class Record>
const Record& NumberedRow(const std::string& id) {
  ConfigChapterList::Init();
  return Row<Record>(id);
}

int ChapterNumber(const std::string& displayId) {
  const std::optional<int> number = platform::Text::ParseInt(displayId);
  if (!number) throw ConfigError(fmt::format("the chapter_list id \"{}\" is not a number", displayId));
  return *number;
}

// Gives the group the levels after those already placed. With 20 levels placed and a level_num of
// 5, it runs from 21 to 25, and an item_levelid of 3 puts the item on level 23.
void AppendGroup(Index& index, DataChapter_List& chapter, int groupId) {
  auto& group = Row<DataLevelgroup>(std::to_string(groupId));
  group.BaseLevel = static_cast<int>(index.groupOfLevel.size()) + 1;
  group.LastLevel = group.BaseLevel + chapter.level_num - 1;
  group.ChapterId = ChapterNumber(chapter.id);
  group.RewardCoin = chapter.coin_reward;
  // Only the groups that the chapter_list row names itself carry the item; the others of the
  // chapter get their levels and coins alone.
  if (std::ranges::count(chapter.level_groups, groupId) > 0) {
    group.ItemLevel = group.BaseLevel + chapter.item_levelid - 1;
    group.ItemId = chapter.item_id;
    group.ItemNum = chapter.item_num;
  }
  chapter.LevelGroupItems.push_back(&group);
  index.levelGroupSequences.push_back(group.id);
  index.levelGroupSortedList.push_back(&group);
  // One entry for each level, so that a level is found by position and the size is the last level
  // placed. A negative count would turn into a huge one here, hence the floor of 0.
  index.groupOfLevel.insert(index.groupOfLevel.end(), std::max(chapter.level_num, 0), &group);
}

// Every group of the chapter takes the same level_num. After 20 levels, three groups of 5 make
// BaseLevel 21 and LastLevel 35; a chapter that adds no levels ends one below its BaseLevel.
void AppendChapter(Index& index, DataChapter_List& chapter) {
  chapter.ChapterItem = &Row<DataChapter>(chapter.chapter);
  chapter.BaseLevel = static_cast<int>(index.groupOfLevel.size()) + 1;
  // The row outlives a build that threw halfway, so a second attempt would otherwise list its
  // groups twice.
  chapter.LevelGroupItems.clear();
  for (const int groupId : chapter.ChapterItem->level_groups) AppendGroup(index, chapter, groupId);
  chapter.LastLevel = static_cast<int>(index.groupOfLevel.size());
}

const DataLevelgroup* GroupAt(const std::vector<const DataLevelgroup*>& groups, long index) {
  return index >= 0 && index < std::ssize(groups) ? groups[index] : nullptr;
}

}  // namespace

void ConfigChapterList::Init() {
  if (Inited()) return;
  Index index;
  for (const DataChapter_List* chapter : DataChapter_List::GetList()) index.chapterListIds.push_back(chapter->id);
  // By number and not as text, which would put "10" before "9" and so misnumber every level after
  // it. An id that is no number throws.
  std::ranges::sort(index.chapterListIds, {}, ChapterNumber);
  for (const std::string& id : index.chapterListIds) AppendChapter(index, Row<DataChapter_List>(id));
  // Stored only when every chapter has been placed: a build that throws leaves the index empty,
  // and the next query tries again.
  TheIndex() = std::move(index);
}

// A query made before the tables arrive must not leave the journey empty for good.
bool ConfigChapterList::Inited() { return !TheIndex().chapterListIds.empty(); }

int ConfigChapterList::GetMaxLevelId() { return static_cast<int>(Built().groupOfLevel.size()); }

const std::vector<std::string>& ConfigChapterList::GetDisplayChapterIds() { return Built().chapterListIds; }

const DataChapter_List* ConfigChapterList::GetDisplayChapterListItem(const std::string& displayId) {
  Init();
  return DataChapter_List::Get(displayId);
}

std::vector<const DataLevelgroup*> ConfigChapterList::GetLevelGroups(const std::string& chapterDisplayId) {
  return NumberedRow<DataChapter_List>(chapterDisplayId).LevelGroupItems;
}

std::pair<int, int> ConfigChapterList::GetChapterLevelRange(const std::string& displayId) {
  const auto& chapter = NumberedRow<DataChapter_List>(displayId);
  return {chapter.BaseLevel, chapter.LastLevel};
}

std::string ConfigChapterList::GetMaxChapterId() {
  const std::vector<std::string>& ids = GetDisplayChapterIds();
  if (ids.empty()) throw ConfigError("there are no chapters");
  return Row<DataChapter_List>(ids.back()).ChapterItem->id;
}

const std::vector<std::string>& ConfigChapterList::GetLevelGroupSequence() { return Built().levelGroupSequences; }

const std::vector<const DataLevelgroup*>& ConfigChapterList::GetLevelGroupList() {
  return Built().levelGroupSortedList;
}

const DataLevelgroup* ConfigChapterList::GetGroupItemByIndex(int index) { return GroupAt(GetLevelGroupList(), index); }

const DataLevelgroup* ConfigChapterList::GetLevelGroupItem(const std::string& id) {
  Init();
  return DataLevelgroup::Get(id);
}

// Level 1 is at position 0. Level 0 gives -1, and a level past the last gives a position beyond
// the end; both come back null.
const DataLevelgroup* ConfigChapterList::GetLevelGroupItemByLevel(int level) {
  return GroupAt(Built().groupOfLevel, level - 1L);
}

std::optional<std::string> ConfigChapterList::GetGroupIdByLevel(int level) {
  const DataLevelgroup* group = GetLevelGroupItemByLevel(level);
  return group ? std::optional(group->id) : std::nullopt;
}

std::pair<int, int> ConfigChapterList::GetLevelGroupRangeBySequence(const std::string& levelGroupId) {
  const auto& group = NumberedRow<DataLevelgroup>(levelGroupId);
  return {group.BaseLevel, group.LastLevel};
}

int ConfigChapterList::GetBaseLevel(const std::string& levelGroupId) {
  return NumberedRow<DataLevelgroup>(levelGroupId).BaseLevel - 1;
}

std::string ConfigChapterList::GetBackGroundNameByLevel(int level) {
  const DataLevelgroup* group = GetLevelGroupItemByLevel(level);
  if (!group) throw ConfigError(fmt::format("level {} is in no level group", level));
  return group->background;
}

// A chapter that has already begun does not count: for one of levels 21 to 35, a fromLevel of 22
// starts with the chapter after it. Chapters without groups are passed over, and the list is
// shorter when the journey ends first.
std::vector<std::string> ConfigChapterList::GetLevelGroupsFirstBgList(int fromLevel, int chapterCount) {
  std::vector<std::string> backgrounds;
  for (const std::string& id : GetDisplayChapterIds()) {
    const auto& chapter = Row<DataChapter_List>(id);
    if (chapter.BaseLevel >= fromLevel && !chapter.LevelGroupItems.empty()) {
      backgrounds.push_back(chapter.LevelGroupItems.front()->background);
    }
    if (std::ssize(backgrounds) >= chapterCount) break;
  }
  return backgrounds;
}
