#pragma once

#include "config/tables/Hint.h"
#include "config/tables/Table.h"

/// A named colour.
struct DataColor : Table<DataColor, std::string> {
  static constexpr std::string_view kConfigName = "color";

  std::string id;
  std::string hexcode;  ///< "#rrggbb"
  int alpha = 0;        ///< 0 to 255
  FIELDS(DataColor, id, hexcode, alpha)
};

/// A run of levels that share a place, a backdrop and colours.
struct DataLevelgroup : Table<DataLevelgroup, std::string> {
  static constexpr std::string_view kConfigName = "levelgroup";

  std::string id;
  std::string title;       ///< text id
  std::string background;  ///< picture name under "Game/Background/"
  std::string effect;
  std::vector<std::string> sound;  ///< ambient sound names
  std::string letter_bg_color;     ///< DataColor id
  std::string normal_letter_color;
  int prompt_frame_type = 0;
  std::string rect_grid_letter_bg;
  std::string round_letter_graphic_bg;  ///< "round_letter_bg_white", or anything else for the black wheel
  FIELDS(DataLevelgroup, id, title, background, effect, sound, letter_bg_color, normal_letter_color, prompt_frame_type,
         rect_grid_letter_bg, round_letter_graphic_bg)

  // Filled in by ConfigChapterList.
  int BaseLevel = 0;
  int LastLevel = 0;
  int ItemLevel = 0;
  int ItemId = 0;
  int ItemNum = 0;
  int ChapterId = 0;
  int RewardCoin = 0;

  int LevelNum() const { return LastLevel - BaseLevel + 1; }
};

/// The content of a chapter.
struct DataChapter : Table<DataChapter, std::string> {
  static constexpr std::string_view kConfigName = "chapter";

  std::string id;
  std::string title;
  std::string background_image;
  SplitList level_groups;  ///< in play order
  std::string unlockTitle;
  std::string flag;
  FIELDS(DataChapter, id, title, background_image, level_groups, unlockTitle, flag)
};

/// A chapter as the player meets it; chapters are played in the numeric order of their ids.
struct DataChapter_List : Table<DataChapter_List, std::string> {
  static constexpr std::string_view kConfigName = "chapter_list";

  std::string id;
  std::string chapter;  ///< DataChapter id
  int level_num = 0;    ///< levels in each of its groups
  int coin_reward = 0;
  int item_levelid = 0;  ///< position of the item level in a group, from 1
  int item_id = 0;
  int item_num = 0;
  SplitList level_groups;  ///< the groups that carry the item
  FIELDS(DataChapter_List, id, chapter, level_num, coin_reward, item_levelid, item_id, item_num, level_groups)

  // Filled in by ConfigChapterList.
  int BaseLevel = 0;
  int LastLevel = 0;
  const DataChapter* ChapterItem = nullptr;
  std::vector<const DataLevelgroup*> LevelGroupItems;
};

/// The size of a level group in the layout that old saves refer to.
struct DataChapter_Check156 : Table<DataChapter_Check156> {
  static constexpr std::string_view kConfigName = "chapter_check156";

  int id = 0;     ///< position of the group, from 0
  int level = 0;  ///< its number of levels
  FIELDS(DataChapter_Check156, id, level)
};

/// A postcard of the footprint album; ids are consecutive, in level order.
struct DataFootp_Postcard : Table<DataFootp_Postcard> {
  static constexpr std::string_view kConfigName = "footp_postcard";

  int id = 0;
  std::string postcard_name;
  int level = 0;  ///< last level of the card
  int country_id = 0;
  std::string picture_front;       ///< picture address
  std::vector<std::string> award;  ///< "item|count"
  std::vector<int> crowns;         ///< granted at each level of the card
  FIELDS(DataFootp_Postcard, id, postcard_name, level, country_id, picture_front, award, crowns)

  /// `award`, as it was when first asked for.
  const std::vector<Hint>& Rewards() const;
  mutable std::optional<std::vector<Hint>> mRewards;
};

/// A country of the footprint album; ids are consecutive, in level order.
struct DataFootp_Country : Table<DataFootp_Country> {
  static constexpr std::string_view kConfigName = "footp_country";

  int id = 0;
  std::string country;             ///< text id
  std::string country_icon;        ///< picture address
  int level = 0;                   ///< last level of the country
  std::vector<std::string> award;  ///< "item|count"
  FIELDS(DataFootp_Country, id, country, country_icon, level, award)

  /// `award`, as it was when first asked for.
  const std::vector<Hint>& Rewards() const;
  mutable std::optional<std::vector<Hint>> mRewards;
};

/// The experience a player has at a level.
struct DataExp : Table<DataExp, std::string> {
  static constexpr std::string_view kConfigName = "exp";

  std::string level_id;
  int exp_level = 0;
  int exp_total = 0;
  FIELDS(DataExp, level_id, exp_level, exp_total)
};
