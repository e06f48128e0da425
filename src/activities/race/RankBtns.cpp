/*
 * Drives the home page entries of the two races. The shared base decides whether an entry shows
 * and what a tap does, and asks the derived class for its manager, its start panel and its
 * caption. A tap goes through the network check, then the visibility check, and only then to the
 * running race or the start panel. The caption is rewritten on every Update.
 */
#include "activities/race/RankBtns.h"

#include "activities/core/ActivityClock.h"
#include "activities/core/ActivityData.h"
#include "activities/core/NewActivityManager.h"
#include "activities/race/DailyRankActivityManager.h"
#include "activities/race/DailyRankPanel.h"
#include "activities/race/RankScreens.h"
#include "activities/race/RankUtil.h"
#include "activities/race/RankViews.h"
#include "activities/race/WeekendRankActivityManager.h"
#include "activities/race/WeekendRankPanel.h"
#include "core/Tools.h"
#include "ui/kit/Kit.h"

RankButton::RankButton(std::string icon) : AActivityEnter(std::move(icon)) { SetCaption(kit::Key("race_entry")); }

void RankButton::OnEnable() {
  AActivityEnter::OnEnable();
  Init();
}

void RankButton::Refresh() {
  const ARankActivityManager* manager = Race();
  const bool show = manager && manager->IsShow();
  SetActive(show);
  if (show) Init();
}

// Returns true only when the race or its start panel was opened. A failed network check returns
// false at once, and its callback runs the whole method again, with the manager fetched afresh.
bool RankButton::TryEnter() {
  ARankActivityManager* manager = Race();
  if (!manager) return false;
  // The callback may come after the entry is gone, hence the weak reference.
  if (manager->UseWebTime() && !RankUtil::CheckNetworkOk([entry = Weak(this)] {
        if (entry) entry->TryEnter();
      }))
    return false;
  // The race may have ceased to be shown since the last Refresh, so a tap on such an entry hides
  // it instead of opening anything.
  if (!manager->IsShow()) {
    SetActive(false);
    return false;
  }
  if (manager->HasRunningRank()) return AActivityEnter::TryEnter();
  return ShowStartPanel();
}

// ---- The daily race

DailyRankBtn::DailyRankBtn() : RankButton("UIImage/home/ent_daily_rank") {}

int DailyRankBtn::GetActivityId() const { return NewActivityId::ID_DAILY_RANK; }

ARankActivityManager* DailyRankBtn::Race() const { return DailyRank(); }

bool DailyRankBtn::ShowStartPanel() const { return UI().ShowPanel<DailyRankStartPanel>() != nullptr; }

void DailyRankBtn::RefreshTimeText() {
  const auto* manager = dynamic_cast<const DailyRankActivityManager*>(GetActivityBase());
  if (!manager) return;
  // The finished caption wins over the clock. With no clock value either, the caption stays as it
  // was.
  if (manager->CurDailyRankData() && manager->IsRankFinish()) return SetCaption(kit::Key("race_finished"));
  if (const auto left = manager->RaceClock()) SetCaption(Tools::TimeLeftText(*left));
}

// ---- The weekend race

WeekendRankBtn::WeekendRankBtn() : RankButton("UIImage/home/ent_weekend_rank") {}

int WeekendRankBtn::GetActivityId() const { return NewActivityId::ID_WEEKEND_RANK; }

ARankActivityManager* WeekendRankBtn::Race() const { return WeekendRank(); }

bool WeekendRankBtn::ShowStartPanel() const { return UI().ShowPanel<WeekendRankStartPanel>() != nullptr; }

void WeekendRankBtn::RefreshTimeText() {
  if (!dynamic_cast<const WeekendRankActivityManager*>(GetActivityBase())) return;
  const WeekendRankActivityManager* manager = WeekendRank();
  // A finished race that still counts as running shows the fixed caption; in other cases the time
  // left is shown, also before the player has joined.
  if (manager->HasRunningRank() && manager->IsRankFinish()) return SetCaption(kit::Key("race_finished"));
  SetCaption(Tools::TimeLeftText(manager->GetRankLeftTime()));
}
