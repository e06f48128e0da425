#pragma once

#include "config/topics/QvTopicData.h"
#include "platform/DateTime.h"

/// What a missed day of the calendar is unlocked with.
enum class UnlockLevelMode { Ad, Diamond, Coin };

/// The remote values of the daily puzzle. A served text of the wrong form is logged and reads as its default.
struct DailyTopics {
  QvTopicData QvCfgDailyPuzzleOptV1{"DailyPuzzleOptV1", "dungeon-81zjsd9p6", "qv_daily_improve"};
  TopicBool DailyPuzzelOptV1{QvCfgDailyPuzzleOptV1, "is_func", false};
  TopicText GetNumsOfProps{QvCfgDailyPuzzleOptV1, "num_of_props", "3,1,0|7,3,1|7,5,1"};

  QvTopicData QvCfgDailyPuzzleV2{"DailyPuzzleV2", "dungeon-8gx28k95a", "qv_new_daily"};
  TopicBool DailyPuzzleV2Switch{QvCfgDailyPuzzleV2, "daily_puzzle_switch", false};
  TopicInt DailyPuzzleV2OpenLevel{QvCfgDailyPuzzleV2, "daily_puuzle_open_level", 29};
  TopicText DailyPuzzleV2ItemCollect{QvCfgDailyPuzzleV2, "daily_puzzle_item_colletcion", "20|40|80|160"};
  TopicText DailyPuzzleV2UnlockType{QvCfgDailyPuzzleV2, "daily_puzzle_unlock_type", "1|3"};
  TopicText DailyPuzzleV2StartDate{QvCfgDailyPuzzleV2, "daily_puzzle_start_date", "20220901|4"};
  TopicText DailyPuzzleV2Gift{QvCfgDailyPuzzleV2, "daily_puzzle_gift_reward", "4021|4022|4023|4024"};

  /// The collection counts at which a month's boxes open.
  std::vector<int> DailyPuzzleV2ItemCollectProgress() const;
  /// The reward of each of those boxes.
  std::vector<int> DailyRewardList() const;
  UnlockLevelMode DailyV2UnlockMode() const;
  int DailyV2UnlockModeCount() const;
  platform::DateTime DailyV2StartDate() const;
  platform::DateTime DailyV2EndDate() const;
};
