/*
 * Holds the looks of the themed albums in one constant table and finds one by activity id. The
 * pop-ups use it to colour their frames and to fill the rules page.
 */
#include "activities/collection/CollectionTheme.h"

#include <array>

#include "activities/collection/CollectionActivityManager.h"
#include "activities/core/ActivityTypes.h"

namespace {

// The first entry doubles as the fallback, so moving another theme to the front changes what
// unknown ids look like. The three pictures follow the order of the rules' lines.
constexpr std::array kThemes{
    CollectionTheme{.activityId = NewActivityId::ID_COLLECTION_LASVEGAS,
                    .name = "LasVegas",
                    .tone = kit::Purple,
                    .page = Color::Hex(0x2a1846),
                    .glow = Color::Hex(0xffd54a),
                    .tipTitleKey = "collection_tip_title_lasvegas",
                    .tipIcons = {"Kit/gift_gold", "Collection/LasVegas/piece_1", "Collection/LasVegas/stamp"}},
    CollectionTheme{.activityId = NewActivityId::ID_COLLECTION_DANUBE,
                    .name = "Danube",
                    .tone = kit::Blue,
                    .page = Color::Hex(0x17385c),
                    .glow = Color::Hex(0x9fe3ff),
                    .tipTitleKey = "collection_tip_title_danube",
                    .tipIcons = {"Kit/gift_blue", "Collection/Danube/piece_1", "Collection/Danube/stamp"}},
    CollectionTheme{.activityId = NewActivityId::ID_COLLECTION_RIO,
                    .name = "Rio",
                    .tone = kit::Green,
                    .page = Color::Hex(0x124a34),
                    .glow = Color::Hex(0xffe27a),
                    .tipTitleKey = "collection_tip_title_rio",
                    .tipIcons = {"Kit/gift_green", "Collection/Rio/piece_1", "Collection/Rio/stamp"}},
};

}  // namespace

// The reference points into the static table, so callers may hold it for the whole run.
const CollectionTheme& GetCollectionTheme(int activityId) {
  for (const CollectionTheme& theme : kThemes)
    if (theme.activityId == activityId) return theme;
  // Falling back means that callers need no null test.
  return kThemes.front();
}
