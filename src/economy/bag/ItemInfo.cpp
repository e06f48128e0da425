/*
 * An OverdueTime below 1 never expires; otherwise the entry expires at that very second.
 */
#include "economy/bag/ItemInfo.h"

#include "platform/Clock.h"

bool OverdueItemInfo::IsOverdue() const { return OverdueTime >= 1 && platform::Clock::UnixSeconds() >= OverdueTime; }
