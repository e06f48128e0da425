#pragma once

#include "config/tables/Table.h"

/// A kind of activity and when it opens.
struct DataActivity_Type_List : Table<DataActivity_Type_List> {
  static constexpr std::string_view kConfigName = "activity_type_list";

  int id = 0;
  int top_level = 0;
  int after_login_day = 0;
  int use_web_time = 0;  ///< 0 local clock, 1 network time, 2 network time required
  int order = 0;
  int is_notice = 0;    ///< red dot: 1 at every load, 2 until first tapped
  int open_handle = 0;  ///< 1 shows a tip when an activity opens
  int close_auto_reward = 0;
  int close_auto_reward_ui = 0;
  FIELDS(DataActivity_Type_List, id, top_level, after_login_day, use_web_time, order, is_notice, open_handle,
         close_auto_reward, close_auto_reward_ui)
};

/// An activity and its schedule.
struct DataActivity_List : Table<DataActivity_List> {
  static constexpr std::string_view kConfigName = "activity_list";

  int id = 0;
  int activity_type = 0;
  std::string activity_name;
  int is_active = 0;
  std::string description;   ///< text id
  std::vector<int> details;  ///< DataActivity_Details ids
  std::string open_time;
  std::string close_time;
  std::string reward_open_time;
  std::string reward_close_time;
  std::vector<int> open_week;
  std::vector<std::string> open_week_time;  ///< "10:00-22:30" for each entry of `open_week`
  int repeat_times = 0;                     ///< negative: endless
  std::vector<float> repeat_cooling_time;
  std::vector<float> duration_time;
  int time_type = 0;  ///< unit of the two lists: 1 days, otherwise seconds
  std::string enter_ui;
  std::string panel_ui;
  FIELDS(DataActivity_List, id, activity_type, activity_name, is_active, description, details, open_time, close_time,
         reward_open_time, reward_close_time, open_week, open_week_time, repeat_times, repeat_cooling_time,
         duration_time, time_type, enter_ui, panel_ui)
};

/// A reward step of an activity.
struct DataActivity_Details : Table<DataActivity_Details> {
  static constexpr std::string_view kConfigName = "activity_details";

  int id = 0;
  std::string detail_name;
  std::string detail_description;
  std::string detail_ui;
  int detail_group = 0;
  std::string open_rule;
  std::string reward_rule;           ///< "name:value|name:value"
  std::vector<std::string> rewards;  ///< "item|count" or "item|count|weight"
  FIELDS(DataActivity_Details, id, detail_name, detail_description, detail_ui, detail_group, open_rule, reward_rule,
         rewards)
};

/// A set-up of the coin bank; each column holds one value for every bank level, joined by "|".
struct DataCoin_Bank : Table<DataCoin_Bank> {
  static constexpr std::string_view kConfigName = "coin_bank";

  int id = 0;
  std::string level_coin_arr;
  std::string level_cost_arr;
  std::string level_init_coin_arr;
  std::string buy_coin_rate_arr;
  std::string max_freetake_rate_arr;
  FIELDS(DataCoin_Bank, id, level_coin_arr, level_cost_arr, level_init_coin_arr, buy_coin_rate_arr,
         max_freetake_rate_arr)

  // The columns in pieces, as they were when first asked for.
  const std::vector<std::string>& LevelCoinArr() const;
  const std::vector<std::string>& CostCoinArr() const;
  const std::vector<std::string>& InitCoinArr() const;
  const std::vector<std::string>& BuyRateArr() const;
  const std::vector<std::string>& MaxFreeRateArr() const;
  mutable std::vector<std::string> levelCoinArr, costCoinArr, initCoinArr, buyRateArr, maxFreeRateArr;
};

/// A piece of the collection activity.
struct DataCollection : Table<DataCollection> {
  static constexpr std::string_view kConfigName = "collection";

  int id = 0;
  int activity_id = 0;
  int item_id = 0;
  int group = 0;
  int group_max = 0;
  std::vector<std::string> group_encourage;  ///< "count|text id"
  FIELDS(DataCollection, id, activity_id, item_id, group, group_max, group_encourage)
};

/// A kind of butterfly.
struct DataButterfly : Table<DataButterfly> {
  static constexpr std::string_view kConfigName = "butterfly";

  int id = 0;
  int quality = 0;
  int gift_id = 0;
  int time = 0;      ///< seconds until its gift is ready
  int word_fly = 0;  ///< words until it flies away
  std::string image;
  int gift_conflict = 0;
  FIELDS(DataButterfly, id, quality, gift_id, time, word_fly, image, gift_conflict)
};

/// How a simulated racer plays.
struct DataRank_Robot : Table<DataRank_Robot> {
  static constexpr std::string_view kConfigName = "rank_robot";

  int id = 0;
  int level = 0;
  std::string type;  ///< "RA", "RB" or "RC"
  float fellow_ratio = 0;
  int pass_level_min = 0;
  int pass_level_max = 0;
  int delay_min = 0;
  int delay_max = 0;
  std::vector<int> daily_word_rest_time;
  FIELDS(DataRank_Robot, id, level, type, fellow_ratio, pass_level_min, pass_level_max, delay_min, delay_max,
         daily_word_rest_time)
};

/// Who a simulated racer is.
struct DataRank_Robot_Info : Table<DataRank_Robot_Info> {
  static constexpr std::string_view kConfigName = "rank_robot_info";

  int id = 0;
  std::string name;
  std::string country;
  std::string head;
  int vip = 0;
  FIELDS(DataRank_Robot_Info, id, name, country, head, vip)
};

/// Where the simulated racers of an area come from.
struct DataArea : Table<DataArea, std::string> {
  static constexpr std::string_view kConfigName = "area";

  std::string id;
  std::vector<std::string> country_weight_list;  ///< "country|weight"
  FIELDS(DataArea, id, country_weight_list)
};
