// The seven-day login as the activity framework knows it.
#include "activities/core/ActivityClock.h"
#include "activities/core/ActivityFeature.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/login/Ac7DayBtn.h"
#include "activities/login/Activity7DayRewardManager.h"
#include "activities/login/Activity7DaysRewardPop.h"
#include "activities/login/LoginDaysCondition.h"
#include "activities/login/LoginIds.h"
#include "core/PopIdDef.h"
#include "core/TimerManager.h"
#include "core/Tools.h"

namespace {

// Looked up afresh at each call; callers check for null before they use the result.
Activity7DayRewardManager* SevenDayLogin() {
  return NewActivityManager::Instance().GetActivityManagerByType<Activity7DayRewardManager>(
      NewActivityType::TYPE_7DAYS_LOGIN);
}

// Hides the entry while the activity is closed; otherwise sets it up and starts its countdown. The
// countdown's end calls this again, so the entry disappears by itself once IsAcOpen turns false.
void RefreshEntry(Node& entry, const Owner* whilePageShows) {
  auto& button = static_cast<Ac7DayBtn&>(entry);
  const auto* login = SevenDayLogin();
  const bool shows = login && login->IsAcOpen();
  button.SetActive(shows);
  if (!shows) return;
  button.Init();
  // The end time is shifted by the difference between the clocks. If the activity clock reads
  // 1050, the device 1000 and the close is at 2000, the timer gets 1950: 950 seconds remain on
  // either clock.
  TimerManager::Instance().AddCoundDownListener(
      // On the device's clock, which the timers follow, the end lies as far ahead as on the activities' own.
      whilePageShows, "home_ac7day_left",
      login->Activity()->CloseTime() - (ActivityClock::Now() - Tools::GetCurrentTimeUnix()),
      [&button](const std::string& left) { button.RefreshTime(left); },
      [&button, whilePageShows] { RefreshEntry(button, whilePageShows); });
}

}  // namespace

// A threshold, not an exact match: a condition of 3 days holds at 3 and stays met at 4. Without a
// manager it is not reached.
bool LoginDaysCondition::IsReached() const {
  const auto* login = SevenDayLogin();
  return login && login->GetLoginDays() >= loginDays;
}

// Ties the login to the shared framework: its manager, panel, home entry, queued pop-up and saved
// data. The loginDays condition is registered together with the event for a change in the counted
// days.
REGISTER_ACTIVITY(
    SevenDayLogin, .Type = NewActivityType::TYPE_7DAYS_LOGIN,
    .Manager = ActivityFeature::Make<Activity7DayRewardManager>, .MainPanel = typeid(Activity7DaysRewardPop),
    .Conditions = {ActivityConditionRule::Of<LoginDaysCondition>("loginDays",
                                                                 LoginEventKeys::Event7DayLoginDaysChange)},
    .Home = HomeEntry{.Side = HomeSide::Left,
                      .Slot = 30,
                      .Init = [](Node& side) -> Node& { return side.Add<Ac7DayBtn>("seven_day"); },
                      .Refresh = RefreshEntry,
                      .RefreshOnRuns = HomeRuns::Any},
    .HomePops = {{PopIdDef::Ac7DaysLoginPop,
                  [](Node&) {
                    // The step below that shows the panel uses the manager without a null check,
                    // so it relies on this test having passed first.
                    const auto* login = SevenDayLogin();
                    return login && login->CanShowActivityPanel();
                  },
                  [](Node&) { SevenDayLogin()->ShowActivityPanel(); }}},
    .DataModuleSlot = 50, .DataModule = []() -> ILocalDataModule* { return SevenDayLogin(); });
