#pragma once

#include "config/topics/QvTopicData.h"

/// The remote values of the airship: its common mode, offered for an ad, and its timed infinity mode.
struct AirShipTopics {
  QvTopicData QvCfgAirShip{"AirShip", "dungeon-8ec0ywcm1", "qv_airshipgoal"};
  TopicObject GetAirShipDailySet{QvCfgAirShip, "airship_daily_set"};
  TopicObject GetInfinityAirShipOpenCondition{QvCfgAirShip, "airship_open_condition"};
  TopicObject GetCommonAirShiOpenCondition{QvCfgAirShip, "ad_airship_open_condition"};
  TopicObject GetAirShipLetterNum{QvCfgAirShip, "letter_num"};
  TopicObject GetAirShipManualSetting{QvCfgAirShip, "airship_manual_setting"};
  TopicDocument GetAirShipManualSettingValue(std::string_view key) const;

  // The pacing of the infinity mode: levels to prepare it, levels to start it and seconds that it runs. An entry of the
  // manual schedule for the player's day wins over the formulas, whose argument is the player's levels a day.
  int InfinityAirShipPrepareLevels() const;
  int InfinityAirShipInitLevels(int averageLevels) const;
  int InfinityAirShipContinuedTime(int averageLevels) const;

  int InfinityAirShipRefreshDays() const;
  int InfinityAirShipOpenLevel() const;
  bool InfinityAirShipAdOpen() const;
  int InfinityAirShipDefaultAverageLevel() const;

  int CommonAirShipCloseLimit() const;
  int CommonAirShipOpenLevel() const;
  int CommonAirShipDailyLevel() const;
  int CommonAirShipIntervalLevels() const;

  // How many of a level's words carry an airship letter.
  int CommonWordNum(int wordCount) const;
  int AdWordNum(int wordCount) const;

  /// Logs all of the above.
  void AirShipDebug() const;
};
