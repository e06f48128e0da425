#pragma once

#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "support/RealTables.h"
#include "support/RemoteValues.h"
#include "ui/notice/NoticeManager.h"

/// `StartLoggedInPlayer` (Monday 2027-01-04 at 10:00) under the shipped remote values, with the notices, the bag and
/// the timers that the activities stand on.
inline void StartActivityPlayer() {
  UseShippedRemoteValues();
  StartLoggedInPlayer();
  NoticeManager::Instance().Init();
  BagManager::Instance().Init();
  TimerManager::Instance().Init();
}
