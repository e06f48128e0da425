#pragma once

#include <cstdint>

#include "platform/Fields.h"

/// One entry of the bag: what is left of one grant.
struct ItemInfo {
  int64_t InstanceId = 0;
  int Id = 0;
  int Num = 0;
  int64_t Time = 0;  ///< of the grant, in Unix seconds
  FIELDS(ItemInfo, InstanceId, Id, Num, Time)
};

/// An entry that stops counting at a time. It stays in the bag after that.
struct OverdueItemInfo : ItemInfo {
  int64_t OverdueTime = 0;  ///< Unix seconds; 0 for never
  FIELDS(OverdueItemInfo, InstanceId, Id, Num, Time, OverdueTime)

  bool IsOverdue() const;
};
