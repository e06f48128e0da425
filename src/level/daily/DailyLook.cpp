/*
 * Turns the season's id from the daily puzzle manager into a colour through the DataColor table,
 * with the theme's blue when no row matches.
 */
#include "level/daily/DailyLook.h"

#include "config/tables/JourneyTables.h"
#include "core/Logging.h"
#include "core/SceneTools.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "ui/kit/Theme.h"

namespace DailyLook {

Color SeasonColor() {
  const std::string id = DailyPuzzleManager::BgId();
  if (const DataColor* color = DataColor::Get(id)) return Tools::ChangeHexToColor(color->hexcode, color->alpha);
  Logging::Warn("The daily season {} has no tile colour", id);
  return kit::Blue.bottom;
}

}  // namespace DailyLook
