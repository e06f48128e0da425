#pragma once

#include "config/tables/Table.h"

/// A set-up of the ordinary prize wheel.
struct DataWheel_Normal : Table<DataWheel_Normal> {
  static constexpr std::string_view kConfigName = "wheel_normal";

  int id = 0;
  std::vector<std::string> upgrade_info;
  std::vector<std::string> hit_info;
  int count = 0;
  int additional = 0;
  float spin_num = 0;
  float lightning_num = 0;
  std::string bg;
  FIELDS(DataWheel_Normal, id, upgrade_info, hit_info, count, additional, spin_num, lightning_num, bg)
};

/// A prize of the wheels.
struct DataWheel_Prizeitem : Table<DataWheel_Prizeitem> {
  static constexpr std::string_view kConfigName = "wheel_prizeitem";

  int prize_id = 0;
  int item_id = 0;
  std::vector<std::string> range_image;
  std::vector<std::string> reward_image;  ///< "count|picture address"
  FIELDS(DataWheel_Prizeitem, prize_id, item_id, range_image, reward_image)
};

/// A set-up of the purchased prize wheel.
struct DataWheel_Special : Table<DataWheel_Special> {
  static constexpr std::string_view kConfigName = "wheel_special";

  int id = 0;
  std::vector<std::string> wheel_info;
  FIELDS(DataWheel_Special, id, wheel_info)
};

/// A segment of the new-currency prize wheel.
struct DataNew_Currency_Wheel : Table<DataNew_Currency_Wheel> {
  static constexpr std::string_view kConfigName = "new_currency_wheel";

  int id = 0;
  std::vector<std::string> rewards;
  std::string icon;
  std::string bg;
  FIELDS(DataNew_Currency_Wheel, id, rewards, icon, bg)
};
