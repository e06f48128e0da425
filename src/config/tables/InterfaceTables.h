#pragma once

#include "config/tables/Table.h"

/// A pop-up in the queue of a screen's node.
struct DataPop_Operations : Table<DataPop_Operations> {
  static constexpr std::string_view kConfigName = "pop_operations";

  int id = 0;
  int order_num = 0;
  int pop_node_type = 0;
  int pop_type = 0;
  int is_necessary = 0;  ///< 1: shown even past the cap of the node
  int will_interrupt_next = 0;
  std::string delay_time;  ///< seconds
  int is_enable = 0;
  FIELDS(DataPop_Operations, id, order_num, pop_node_type, pop_type, is_necessary, will_interrupt_next, delay_time,
         is_enable)
};

/// An effect played on the home page after a level.
struct DataHome_Effect : Table<DataHome_Effect> {
  static constexpr std::string_view kConfigName = "home_effect";

  int id = 0;
  int group = 0;  ///< effects of one group play one after another
  int order = 0;
  float next_delay = 0;  ///< seconds
  int can_break = 0;
  FIELDS(DataHome_Effect, id, group, order, next_delay, can_break)
};

/// A reminder shown by the device.
struct DataLocal_Notification : Table<DataLocal_Notification> {
  static constexpr std::string_view kConfigName = "local_notification";

  int id = 0;
  std::vector<std::string> content_key;  ///< text ids, of which one is chosen
  std::string title;                     ///< text id
  FIELDS(DataLocal_Notification, id, content_key, title)
};
