// The weekend collection as the activity framework knows it.
#include "activities/core/ActivityFeature.h"
#include "activities/core/NewActivityManager.h"
#include "activities/weekend/WeekendCollectPop.h"
#include "activities/weekend/WeekendCollectViews.h"
#include "activities/weekend/WeekendCollectionManager.h"
#include "activities/weekend/WeekendIds.h"
#include "activities/weekend/WeekendLevelScreen.h"
#include "core/PopIdDef.h"

namespace {

// The manager is looked up on every call instead of being kept, so each answer follows what the
// activity manager holds at that moment. The conditions below test the result for null before
// asking it anything.
WeekendCollectionManager* Weekend() {
  return NewActivityManager::Instance().GetActivityManagerByType<WeekendCollectionManager>(
      NewActivityType::TYPE_WEEK_COLLECT);
}

// The static cast relies on Init below adding a WeekendCollectionEnter; change both together.
void RefreshEntry(Node& entry, const Owner*) {
  auto& button = static_cast<WeekendCollectionEnter&>(entry);
  const auto* weekend = Weekend();
  // The data is fetched only when the manager exists and wants its home button, and it may still
  // be null. In each of these cases running is null, the button is hidden and its earlier id is
  // left alone.
  const ActivityData* running = weekend && weekend->CanShowEnterBtn(false) ? weekend->GetActivityData() : nullptr;
  button.SetActive(running != nullptr);
  if (running) button.SetActivityId(running->ActivityId);
}

}  // namespace

// Without a manager neither pop may show, GridItems gives null and HoldsCell answers false, so
// these hooks can be asked while the collection is absent.
REGISTER_ACTIVITY(
    WeekendCollection, .Type = NewActivityType::TYPE_WEEK_COLLECT,
    .Manager = ActivityFeature::Make<WeekendCollectionManager>,
    .ViewManager = ActivityFeature::Make<WeekendAcViewManager>, .MainPanel = typeid(WeekendCollectPop),
    .AutoRewardTexts = std::pair<std::string, std::string>{"weekend_end_title", "weekend_end_text"},
    .Home = HomeEntry{.Side = HomeSide::Left,
                      .Slot = 60,
                      .Init = [](Node& side) -> Node& {
                        return side.Add<WeekendCollectionEnter>("weekend_collection");
                      },
                      .Refresh = RefreshEntry,
                      .RefreshOn = {WeekendCollectEvent::WeekendStartPop},
                      .RefreshOnRuns = HomeRuns::Any},
    .HomePops = {{PopIdDef::WeekendActivityOpen, [](Node&) { return Weekend() && Weekend()->CanPopStartUI(); },
                  [](Node&) { Weekend()->ShowStartUI(); }},
                 {PopIdDef::WeekendActivityColse, [](Node&) { return Weekend() && Weekend()->CanPopCloseUI(); },
                  [](Node&) { Weekend()->ShowCloseUI(); }}},
    .GridItemSlot = 20, .GridItems = []() -> IGridItemDataEvent* { return Weekend(); },
    .HoldsCell = [](int letterId) { return Weekend() && Weekend()->IsCollectGrid(letterId); },
    .LevelScreen = WeekendLevelScreen::Hooks());
