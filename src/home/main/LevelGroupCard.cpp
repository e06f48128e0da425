/*
 * Fills a postcard from a level group's row, and takes the flag by the group's chapter, which may
 * have no row.
 */
#include "home/main/LevelGroupCard.h"

#include "config/tables/JourneyTables.h"
#include "resources/GameDynamicRes.h"

void LevelGroupCard::Show(const DataLevelgroup& group) {
  const DataChapter* chapter = DataChapter::Get(std::to_string(group.ChapterId));
  SetPicture(GameDynamicRes::GetPostCardBg(group.background));
  SetTitle(kit::Key(group.title), chapter ? GameDynamicRes::GetSmallFlag(chapter->flag) : "");
}
