/*
 * Declares the row types of tables that can still be loaded, packed and overridden by name. Each
 * type derives from Table, which holds its rows for the whole process, and describes its columns
 * with FIELDS. Registry in TableType.cpp lists every type declared here, so removing one takes an
 * edit there as well. The two daily-challenge rewards also have room for a parsed form of their
 * text beside the columns.
 */
#pragma once

#include "config/tables/Hint.h"
#include "config/tables/Table.h"

// Tables of earlier features. Containers and overrides may still name them, but nothing reads them.

/// A piece of a colouring picture.
struct DataColor_By_Word_Items : Table<DataColor_By_Word_Items> {
  // Registry files the type under this text, so TableType::Find leads from it to these rows. It
  // must differ from every other registered name, or building the registry throws
  // std::logic_error.
  static constexpr std::string_view kConfigName = "color_by_word_items";

  int id = 0;
  int index = 0;
  std::string image_path;
  std::string pos;
  std::string btnPos;
  std::string answerWord;
  std::string letters;
  // Table::KeyOf takes the first column named here as the key of the row. Putting index ahead of
  // id would key the pieces by index, and two rows with index 1 would then fail to load as
  // duplicates.
  FIELDS(DataColor_By_Word_Items, id, index, image_path, pos, btnPos, answerWord, letters)
};

/// A colouring picture.
struct DataColor_By_Word_Levels : Table<DataColor_By_Word_Levels> {
  static constexpr std::string_view kConfigName = "color_by_word_levels";

  // The key, being first in FIELDS: Get(5) finds the row whose level is 5, wherever it stands in
  // the table.
  int level = 0;
  std::string title;
  std::string desc;
  std::string post_card_path;
  std::string bg_image_path;
  std::string level_items;
  int inspiration_point_v1 = 0;
  int inspiration_point_v2 = 0;
  int inspiration_point_v3 = 0;
  FIELDS(DataColor_By_Word_Levels, level, title, desc, post_card_path, bg_image_path, level_items, inspiration_point_v1,
         inspiration_point_v2, inspiration_point_v3)
};

/// A rule for placing props in the grid.
struct DataGrid_Strategy : Table<DataGrid_Strategy> {
  static constexpr std::string_view kConfigName = "grid_strategy";

  int id = 0;
  // Table does not sort by it. GetList gives the rows in the order they were added, so a reader
  // that wants them by priority has to sort them.
  int priority = 0;
  std::string description;
  int trigger_type = 0;
  std::string condition;
  int select_word_rule = 0;
  int word_count = 0;
  int fill_count = 0;
  int change_rule = 0;
  std::string props_id;
  // Loading does not look at it: a row with 0 is added, found by Get and listed just like a row
  // with 1.
  int is_enable = 0;
  FIELDS(DataGrid_Strategy, id, priority, description, trigger_type, condition, select_word_rule, word_count,
         fill_count, change_rule, props_id, is_enable)
};

/// A day of the sign-in calendar.
struct DataDailysign : Table<DataDailysign, std::string> {
  static constexpr std::string_view kConfigName = "dailysign";

  // Text keys must match exactly, so "1" and "01" are two rows. PlainType passes such a key to
  // Edit as it stands, without parsing a number.
  std::string id;
  int coins = 0;
  int hint1 = 0;
  int hint2 = 0;
  int hint3 = 0;
  int coinstyle = 0;
  FIELDS(DataDailysign, id, coins, hint1, hint2, hint3, coinstyle)
};

/// A box of the daily calendar.
struct DataDaily_Calendar_Reward : Table<DataDaily_Calendar_Reward, std::string> {
  static constexpr std::string_view kConfigName = "daily_calendar_reward";

  std::string id;
  // Held as raw text; unlike the daily-challenge rewards below, this type has no member for a
  // parsed form.
  std::string rewardList;
  std::string boxCloseIcon;
  std::string boxOpenIcon;
  int limitCount = 0;
  FIELDS(DataDaily_Calendar_Reward, id, rewardList, boxCloseIcon, boxOpenIcon, limitCount)
};

/// A daily-challenge reward, in its first form.
struct DataReward_Dailychallenge : Table<DataReward_Dailychallenge, std::string> {
  static constexpr std::string_view kConfigName = "reward_dailychallenge";

  std::string id;
  std::string contents;  ///< "item,count"
  std::string icon;
  int probability = 0;
  FIELDS(DataReward_Dailychallenge, id, contents, icon, probability)

  /// `contents`, as it was when first asked for.
  Hint Rewards() const;
  // Empty until filled. It is mutable because Get hands out const records and Rewards is const as
  // well. FIELDS leaves it out, so it is no column of the table.
  mutable std::optional<Hint> rewards;
};

/// A daily-challenge reward, in its second form.
struct DataReward_Dailychallenge_1 : Table<DataReward_Dailychallenge_1> {
  static constexpr std::string_view kConfigName = "reward_dailychallenge_1";

  int id = 0;
  std::string contents;  ///< "item|count"
  std::string ad_contents;
  std::string icon;
  FIELDS(DataReward_Dailychallenge_1, id, contents, ad_contents, icon)

  // `contents` and `ad_contents`, as they were when first asked for.
  Hint Rewards() const;
  Hint AdRewards() const;
  // One value for each of the two texts, so that neither stands in for the other. Like the member
  // of the first form, they are not in FIELDS.
  mutable std::optional<Hint> rewards, adRewards;
};

/// A scene to decorate.
struct DataDecoration_Scene : Table<DataDecoration_Scene> {
  static constexpr std::string_view kConfigName = "decoration_scene";

  int id = 0;
  int order = 0;
  std::string title;
  std::string scene_complete_des;
  int scene_reward = 0;
  std::string trigger;
  FIELDS(DataDecoration_Scene, id, order, title, scene_complete_des, scene_reward, trigger)
};

/// A decoration.
struct DataDecoration_Item : Table<DataDecoration_Item> {
  static constexpr std::string_view kConfigName = "decoration_item";

  int id = 0;
  int scene = 0;
  int order = 0;
  // A plain vector and not a SplitList, so this column does not take the "3;4;5" form.
  std::vector<int> decoration_unlock_condition;
  std::string decoration_item_key;
  FIELDS(DataDecoration_Item, id, scene, order, decoration_unlock_condition, decoration_item_key)
};

/// A story scene of version 1.8.6.
struct DataStory_Scene_1860 : Table<DataStory_Scene_1860> {
  // The columns are those of DataStory_Scene without trigger. Each type has its own rows, so id 1
  // here and id 1 there are different records.
  static constexpr std::string_view kConfigName = "story_scene_1860";

  int id = 0;
  int order = 0;
  std::string title;
  std::string scene_complete_des;
  FIELDS(DataStory_Scene_1860, id, order, title, scene_complete_des)
};

/// A story item of version 1.8.6.
struct DataStory_Item_1860 : Table<DataStory_Item_1860> {
  // DataStory_Item has these five columns and two more, decoration_unlock_condition and
  // decoration_item_key. Rows loaded here do not show up there, since Table keeps separate storage
  // for each record type.
  static constexpr std::string_view kConfigName = "story_item_1860";

  int id = 0;
  int scene = 0;
  int order = 0;
  int unlock_condition = 0;
  int difficulty = 0;
  FIELDS(DataStory_Item_1860, id, scene, order, unlock_condition, difficulty)
};

/// A task.
struct DataTask : Table<DataTask, std::string> {
  static constexpr std::string_view kConfigName = "task";

  std::string id;
  int task_type = 0;
  std::string icon_path;
  std::string title;
  std::string desc;
  std::string receive_conditions;
  int award_type = 0;
  std::string operations;
  std::string conditions;
  int is_repeat = 0;
  int repeat_max_times = 0;
  std::string goto_btn_link;
  // Held as one string; nothing in this type splits it into ids.
  std::string random_task_ids;
  int show_type = 0;
  int every_level_clear_data = 0;
  std::string display_icon_path;
  int is_enable = 0;
  // An int, while the keys of this table are text: looking up 12 with Get takes the string "12".
  int next_task = 0;
  FIELDS(DataTask, id, task_type, icon_path, title, desc, receive_conditions, award_type, operations, conditions,
         is_repeat, repeat_max_times, goto_btn_link, random_task_ids, show_type, every_level_clear_data,
         display_icon_path, is_enable, next_task)
};

/// What completes a task.
struct DataTask_Condition : Table<DataTask_Condition> {
  static constexpr std::string_view kConfigName = "task_condition";

  int id = 0;
  int type = 0;
  int method_extra_word = 0;
  int method_clovers = 0;
  int method_hint = 0;
  int method_complete_daily_challenge = 0;
  int method_make_building = 0;
  std::string method_collect_char_key;
  int method_collect_char_num = 0;
  int method_complete_level = 0;
  int method_pass_level = 0;
  int method_purchase = 0;
  int repeat_add_num = 0;
  int method_add_inspiration = 0;
  int method_spell_words = 0;
  int spell_extra_words = 0;
  // A new member has to be added to this list too, since it is what makes a member a column; one
  // left out would not be loaded or packed.
  FIELDS(DataTask_Condition, id, type, method_extra_word, method_clovers, method_hint, method_complete_daily_challenge,
         method_make_building, method_collect_char_key, method_collect_char_num, method_complete_level,
         method_pass_level, method_purchase, repeat_add_num, method_add_inspiration, method_spell_words,
         spell_extra_words)
};

/// What a completed task does.
struct DataTask_Operation : Table<DataTask_Operation> {
  static constexpr std::string_view kConfigName = "task_operation";

  int id = 0;
  int type = 0;
  int operation_coin = 0;
  int operation_guide_id = 0;
  std::string hint_weight;
  FIELDS(DataTask_Operation, id, type, operation_coin, operation_guide_id, hint_weight)
};

/// What a pet does for its owner.
struct DataNew_Pet_Skill : Table<DataNew_Pet_Skill, std::string> {
  static constexpr std::string_view kConfigName = "new_pet_skill";

  // The same type as DataNew_Pet::pet_skill_id, so that column can be passed to Get unchanged.
  std::string id;
  int task_id = 0;
  int prop_type = 0;
  int prop_ratio = 0;
  FIELDS(DataNew_Pet_Skill, id, task_id, prop_type, prop_ratio)
};

/// A pet.
struct DataNew_Pet : Table<DataNew_Pet, std::string> {
  static constexpr std::string_view kConfigName = "new_pet";

  std::string id;
  int order = 0;
  std::string pet_skill_id;
  std::string country_id;
  std::string pet_name;
  std::string bg;
  std::string image_house_scene_path;
  std::string pet_btn_image;
  std::string pet_btn_bg_image;
  std::string pet_btn_normal_bg_image;
  std::string image_pet_unlock_path;
  std::string icon_profile_path;
  std::string unlock_titleBg_path;
  std::string unlock_topBg_path;
  std::string unlock_pet_summary;
  std::string unlock_pet_btn_summary;
  std::string unlock_spine_pos;
  int unlock_spine_scale = 0;
  std::string profiles_effect;
  std::string profiles_Sex;
  std::string profiles_Nature;
  std::string profiles_content;
  std::string profiles_spine_pos;
  int proflies_spine_scale = 0;
  std::string image_info_white_path;
  std::string pet_nature;
  std::string pet_story;
  std::string idle_anim;
  std::string click_anim;
  std::string bring_anim;
  std::string increase_anim;
  std::string complete_anim;
  std::string pet_home_summary_locked;
  std::string pet_home_summary;
  std::string pet_skill_btn__spine_pos;
  int pet_home_spine_scale = 0;
  std::string petActionSounds;
  // id has to stay first: with order in its place KeyOf would have to return an int as a
  // std::string, which does not compile.
  FIELDS(DataNew_Pet, id, order, pet_skill_id, country_id, pet_name, bg, image_house_scene_path, pet_btn_image,
         pet_btn_bg_image, pet_btn_normal_bg_image, image_pet_unlock_path, icon_profile_path, unlock_titleBg_path,
         unlock_topBg_path, unlock_pet_summary, unlock_pet_btn_summary, unlock_spine_pos, unlock_spine_scale,
         profiles_effect, profiles_Sex, profiles_Nature, profiles_content, profiles_spine_pos, proflies_spine_scale,
         image_info_white_path, pet_nature, pet_story, idle_anim, click_anim, bring_anim, increase_anim, complete_anim,
         pet_home_summary_locked, pet_home_summary, pet_skill_btn__spine_pos, pet_home_spine_scale, petActionSounds)
};
