/*
 * Gathers the participants anew for each level and has them place their items when the level's
 * data is announced. Init has to run before that announcement, or nothing is placed. Leaving the
 * level empties the list and drops the data listener, while the leave listener from the
 * constructor stays.
 */
#include "puzzle/play/GridItemEventManager.h"

#include <algorithm>

#include "activities/core/ActivityFeature.h"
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
  std::vector<const ActivityFeature*> features;
  for (const ActivityFeature* feature : ActivityFeature::All())
    if (feature->GridItems) features.push_back(feature);
  // The slot fixes the placing order among the features, and equal slots keep the order of All().
  // The daily and story collectors are added after them.
  std::ranges::stable_sort(features, {}, &ActivityFeature::GridItemSlot);
  for (const ActivityFeature* feature : features) eventList_.push_back(feature->GridItems());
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
