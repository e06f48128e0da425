#pragma once

#include "config/tables/Table.h"

/// An avatar.
struct DataHead : Table<DataHead> {
  static constexpr std::string_view kConfigName = "head";

  int id = 0;
  int default_random = 0;  ///< 1: a new player may be given it
  int item_id = 0;
  int default_frame_id = 0;
  std::string icon;
  FIELDS(DataHead, id, default_random, item_id, default_frame_id, icon)
};

/// An avatar frame.
struct DataHead_Frame : Table<DataHead_Frame> {
  static constexpr std::string_view kConfigName = "head_frame";

  int id = 0;
  int priority = 0;  ///< it replaces a frame of the same or a lower priority
  int item_id = 0;
  std::string icon;
  FIELDS(DataHead_Frame, id, priority, item_id, icon)
};

/// An achievement shown on the profile.
struct DataAchievement : Table<DataAchievement> {
  static constexpr std::string_view kConfigName = "achievement";

  int id = 0;
  int type = 0;
  std::string conditions;   ///< "name:value|name:value"
  std::string name;         ///< text id
  std::string description;  ///< text id
  std::string icon;
  std::string text_color;
  std::vector<std::string> text_gradient;
  FIELDS(DataAchievement, id, type, conditions, name, description, icon, text_color, text_gradient)
};

/// Names that a player may not take.
struct DataForbidden : Table<DataForbidden, std::string> {
  static constexpr std::string_view kConfigName = "forbidden_words";

  std::string id;
  std::vector<std::string> words;
  FIELDS(DataForbidden, id, words)
};
