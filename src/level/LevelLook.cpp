/*
 * Looks up the journey group of the current level and derives the tile colour and the wheel's
 * shade from it, with a fallback for when the group is missing.
 */
#include "level/LevelLook.h"

#include "config/ConfigChapterList.h"
#include "core/Logging.h"
#include "core/SceneTools.h"
#include "puzzle/play/GameManager.h"
#include "ui/kit/Theme.h"

namespace LevelLook {

const DataLevelgroup* CurrentGroup() {
  return ConfigChapterList::GetLevelGroupItemByLevel(GameManager::Instance().CurLevel());
}

Color GroupColor() {
  const DataLevelgroup* group = CurrentGroup();
  if (const DataColor* color = group ? DataColor::Get(group->letter_bg_color) : nullptr) {
    return Tools::ChangeHexToColor(color->hexcode, color->alpha);
  }
  Logging::Warn("Level {} has no tile colour", GameManager::Instance().CurLevel());
  return kit::Blue.bottom;
}

bool HasLightWheel() {
  const DataLevelgroup* group = CurrentGroup();
  // With no group the wheel counts as light.
  return !group || group->round_letter_graphic_bg == "round_letter_bg_white";
}

}  // namespace LevelLook
