#include "puzzle/play/GridItemEventManager.h"

#include "activities/airship/AcAirShipManager.h"
#include "activities/butterfly/ButterFlyManager.h"
#include "activities/core/NewActivityManager.h"
#include "activities/weekend/WeekendCollectionManager.h"
#include "core/EventCenter.h"
#include "puzzle/daily/DailyPuzzleCollect.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "puzzle/story/StoryPuzzleCollect.h"
#include "puzzle/story/StoryPuzzleManager.h"

GridItemEventManager::GridItemEventManager() {
  EventCenter::AddListener(EventKeys::EventOnLeaveGamePaly, this, &GridItemEventManager::OnLeaveGamePlay);
}

void GridItemEventManager::Init() {
  // The last level's screen may not have closed yet; listening twice would place every item twice.
  OnLeaveGamePlay();
  eventList_.push_back(ButterFlyManager::Get());
  eventList_.push_back(NewActivityManager::Instance().GetActivityManagerByType<WeekendCollectionManager>(
      NewActivityType::TYPE_WEEK_COLLECT));
  eventList_.push_back(&AcAirShipManager::Instance());
  eventList_.push_back(DailyPuzzleManager::Instance().Collect());
  eventList_.push_back(StoryPuzzleManager::Instance().Collect());
  EventCenter::AddListener(EventKeys::EventLevelDataInitCompleted, this, &GridItemEventManager::OnGameDataInitComplete);
}

void GridItemEventManager::OnGameDataInitComplete() {
  for (IGridItemDataEvent* participant : eventList_) {
    if (participant) participant->InitGridItemData();
  }
}

void GridItemEventManager::OnLeaveGamePlay() {
  eventList_.clear();
  EventCenter::RemoveListener(EventKeys::EventLevelDataInitCompleted, this);
}
