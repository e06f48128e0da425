/*
 * Declares typed values, grouped under the topic that serves them; each names its topic, its key
 * and, except for the letters object, a default. Members are initialised in the order of
 * declaration, so each topic stands above the values built from it. Calling a value reads it, as
 * GetCoinBankCanGoToNextLevelSwitch does. Only the letters need further parsing, which
 * GetCollectLetterConfig does out of line.
 */
#pragma once

#include <map>

#include "config/topics/QvTopicData.h"

/// The remote values of the smaller activities.
struct ActivityTopics {
  QvTopicData QvCfgLuckyLetter{"LuckyLetter", "dungeon-800gqrmmi", "qv_lucky_letter"};
  // On by default, as are the switches of the letter collection and the travel pass; the coin bank
  // and the seven-day login are off by default.
  TopicBool LuckyLetterSwitch{QvCfgLuckyLetter, "is_func", true};
  TopicInt LuckyLetterIntervalLevel{QvCfgLuckyLetter, "interval_level", 1};
  TopicInt LuckyLetterLetterNumber{QvCfgLuckyLetter, "letter_number", 1};
  TopicInt LuckyLetterBonusGold{QvCfgLuckyLetter, "bonus_gold", 1};
  TopicInt LuckyLetterUnlockLevel{QvCfgLuckyLetter, "unlock_level", 20};
  TopicInt LuckyLetterIntervalTime{QvCfgLuckyLetter, "interval_time", 48};
  TopicInt LuckyLetterDurationTime{QvCfgLuckyLetter, "duration_time", 48};

  QvTopicData QvCfgCoinBank{"CoinBank", "dungeon-80iqabav1", "qv_new_piggy_bank"};
  TopicBool GetHasCoinBank{QvCfgCoinBank, "is_func", false};
  TopicInt GetCoinBankOpenTopLevel{QvCfgCoinBank, "unlock_level", 6};
  TopicBool GetHasCoinBankFreeTakeBtn{QvCfgCoinBank, "free_button", false};
  // The key is piggy_gold, so look for the group id under that name in the served values.
  TopicInt GetCoinBankGroupId{QvCfgCoinBank, "piggy_gold", 1};
  TopicInt GetCoinBankCrossGetCoinNum{QvCfgCoinBank, "level_get_gold", 100};
  TopicInt GetCoinBankDurationTime{QvCfgCoinBank, "duration_time", 144};
  TopicInt GetCoinBankIntervalTime{QvCfgCoinBank, "interval_time", 72};
  TopicBool CoinBankOneLevel{QvCfgCoinBank, "one_level", false};
  // Inverts the served flag: one_level is false by default, so this is true by default.
  bool GetCoinBankCanGoToNextLevelSwitch() const { return !CoinBankOneLevel(); }

  QvTopicData QvCfg7DaysLogin{"7DaysLogin", "dungeon-86fz5lomc", "qv_activity_accumlogin"};
  TopicBool Ac7DaysLoginOpen{QvCfg7DaysLogin, "is_accumlogin_open", false};
  TopicInt Ac7DaysLength{QvCfg7DaysLogin, "activity_open_length", 7};
  TopicInt Ac7DaysOpenLevel{QvCfg7DaysLogin, "start", 8};

  QvTopicData QvCfgDailyGoals{"DailyGoals", "dungeon-8sy91osah", "qv_daily_goals"};
  TopicInt GetDailyGoalsOpenLevel{QvCfgDailyGoals, "start_level", 21};

  QvTopicData QvCfgCollectLetter{"CollectLetter", "dungeon-8nds0dek1", "qv_collect_letter"};
  // Has no default, so a reader must cope with a missing document.
  TopicObject GetTopicCollectLetterConfig{QvCfgCollectLetter, "letter"};
  TopicInt GetTopicCollectLetterOpenLevel{QvCfgCollectLetter, "open_level", 40};
  TopicBool GetTopicCollectLetterSwitch{QvCfgCollectLetter, "switch", true};
  /// The letters to collect, by language code. A language without an entry does not have the activity.
  std::map<std::string, std::string> GetCollectLetterConfig() const;

  QvTopicData QvCfgTravelPass{"TravelPass", "dungeon-8l2wka57q", "qv_travel_pass"};
  TopicBool GetTopicTravelPassSwitch{QvCfgTravelPass, "switch", true};
  TopicInt GetTopicTravelPassAddScore{QvCfgTravelPass, "points_per_level", 1};
  TopicInt GetTopicTravelPassPurchaseAddScore{QvCfgTravelPass, "iap_extra_keys", 10};
  TopicInt GetTopicTravelPassAddAirShipTime{QvCfgTravelPass, "airship_time", 1200};
};
