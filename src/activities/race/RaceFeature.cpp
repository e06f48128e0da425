// The daily and the weekend race as the activity framework knows them.
#include "activities/core/ActivityFeature.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/race/DailyRankActivityManager.h"
#include "activities/race/DailyRankPanel.h"
#include "activities/race/IRankActivity.h"
#include "activities/race/RaceIds.h"
#include "activities/race/RankBtns.h"
#include "activities/race/RankConditions.h"
#include "activities/race/RankHomeEffect.h"
#include "activities/race/RankLevelScreen.h"
#include "activities/race/RankViews.h"
#include "activities/race/WeekendRankActivityManager.h"
#include "activities/race/WeekendRankPanel.h"
#include "core/PopIdDef.h"
#include "core/WebTime.h"
#include "profile/profile/PersonalInformationManager.h"

namespace {

// Casting a null pointer yields null, so a missing manager and one that is no IRankActivity come
// back alike; both conditions below test for it before they ask for a rank.
const IRankActivity* Race(int type) {
  return dynamic_cast<const IRankActivity*>(NewActivityManager::Instance().GetActivityManagerByType(type));
}

std::string PlayerRoleId() { return PersonalInformationManager::Instance().GetUserId(); }

/// Either race's entry follows the end of both and the network time.
template <class Button>
HomeEntry Entry(HomeSide side, int slot, const char* name) {
  // Init keeps the bare pointer `name`, not a copy of the text, so callers must pass text that
  // outlives the registration, as the literals below do. Refresh may cast statically because Init
  // made this same entry's node as a Button.
  return {
      .Side = side,
      .Slot = slot,
      .Init = [name](Node& column) -> Node& { return column.Add<Button>(name); },
      .Refresh = [](Node& entry, const Owner*) { static_cast<Button&>(entry).Refresh(); },
      .RefreshOn = {DailyRankEvent::OnFinishRank, WeekendRankEvent::OnFinishRank, WebTimeEvent::OnGetWebTimeSuccess}};
}

/// The start and the finish pop-ups of a race.
template <class Manager>
std::vector<ActivityPop> Pops(Manager* (*race)(), int startId, int finishId) {
  // Each pop-up is a test followed by its action. The actions use race() without a null check and
  // so count on their test having passed first. The manager is fetched anew at each call, so no
  // pointer is held from the time of registration.
  return {{startId, [race](Node&) { return race() && race()->CanAutoPopStartPanel(); },
           [race](Node&) { race()->AutoPopStartPanel(); }},
          {finishId, [race](Node&) { return race() && race()->CanAutoPopFinishPanel(); },
           [race](Node&) { race()->AutoPopFinishPanel(); }}};
}

}  // namespace

// The place counts while the race is still on: with Rank 1 this holds as long as the player leads
// and stops holding once a rival passes.
bool DailyRankCondition::IsReached() const {
  const IRankActivity* race = Race(NewActivityType::TYPE_DAILY_RANK);
  return race && race->GetRoleRank(PlayerRoleId()) == Rank;
}

// IsRankFinish comes first because a place held in mid-race must not count here; only the final
// standing does.
bool WeekendRankCondition::IsReached() const {
  const IRankActivity* race = Race(NewActivityType::TYPE_WEEKEND_RANK);
  return race && race->IsRankFinish() && race->GetRoleRank(PlayerRoleId()) == Rank;
}

// The level screen hooks choose between the two races themselves, so they are registered once,
// here, and not again with the weekend race.
REGISTER_ACTIVITY(
    DailyRace, .Type = NewActivityType::TYPE_DAILY_RANK, .Manager = ActivityFeature::Make<DailyRankActivityManager>,
    .MainPanel = typeid(DailyRankPanel),
    .AutoRewardTexts = std::pair<std::string, std::string>{"race_end_title", "race_end_text"},
    .Conditions = {ActivityConditionRule::Of<DailyRankCondition>("dailyRank", RaceEventKeys::EventDailyRankChange)},
    .Home = Entry<DailyRankBtn>(HomeSide::Right, 60, "daily_rank"),
    .HomePops = Pops(DailyRank, PopIdDef::DailyRankStartPopInHome, PopIdDef::DailyRankFinishPopInHome),
    .HomeEffects = [](HomeEffectManager& effects, Node*) { RankHomeEffect::Add(effects); },
    // Either race's value shows on the level screen.
    .LevelScreen = RankLevelScreen());

// Shares the end text with the daily race but has its own title. Its pop-up ids and entry name
// must stay distinct from the daily ones.
REGISTER_ACTIVITY(
    WeekendRace, .Type = NewActivityType::TYPE_WEEKEND_RANK,
    .Manager = ActivityFeature::Make<WeekendRankActivityManager>, .MainPanel = typeid(WeekendRankPanel),
    .AutoRewardTexts = std::pair<std::string, std::string>{"weekend_race_end_title", "race_end_text"},
    .Conditions = {ActivityConditionRule::Of<WeekendRankCondition>("weekendRank",
                                                                   RaceEventKeys::EventWeekendRankChange)},
    .Home = Entry<WeekendRankBtn>(HomeSide::Left, 70, "weekend_rank"),
    .HomePops = Pops(WeekendRank, PopIdDef::WeekendRankStartPopInHome, PopIdDef::WeekendRankFinishPopInHome));
