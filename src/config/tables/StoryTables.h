/*
 * Declares the scenes and the items of the decoration story as two tables, each with its own
 * process-wide rows keyed by id.
 */
#pragma once

#include "config/tables/Table.h"

/// A scene of the decoration story.
struct DataStory_Scene : Table<DataStory_Scene> {
  static constexpr std::string_view kConfigName = "story_scene";

  int id = 0;
  int order = 0;
  std::string title;
  std::string scene_complete_des;
  std::string trigger;
  FIELDS(DataStory_Scene, id, order, title, scene_complete_des, trigger)
};

/// A thing to unlock in a story scene.
struct DataStory_Item : Table<DataStory_Item> {
  static constexpr std::string_view kConfigName = "story_item";

  int id = 0;
  // Not part of the key, so item ids must differ across all scenes, not just within one.
  int scene = 0;
  int order = 0;
  int unlock_condition = 0;
  int difficulty = 0;
  std::vector<int> decoration_unlock_condition;
  std::string decoration_item_key;
  FIELDS(DataStory_Item, id, scene, order, unlock_condition, difficulty, decoration_unlock_condition,
         decoration_item_key)
};
