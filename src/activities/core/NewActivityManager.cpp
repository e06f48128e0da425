/*
 * Runs the timed activities from registration to the grants shown after a close. Init hooks up
 * timers and events, then registers one manager per feature; from there ticks, progress events and
 * remote data go down to the managers, while the records report opens, closes and payments back
 * up. Those reports follow one pattern: the step's status is checked, its red dot follows, the
 * manager's hook runs and an event goes out last. order_ holds plain pointers to the managers that
 * activityManagers_ owns, and activityIdHash_ finds an activity by its id across the types.
 */
#include "activities/core/NewActivityManager.h"

#include <algorithm>
#include <limits>

#include "activities/core/ActivityFeature.h"
#include "activities/core/Conditions.h"
#include "config/ConfigTranslate.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "core/WebTime.h"
#include "economy/bag/RewardUtil.h"
#include "economy/rewards/RewardReceivePanel.h"
#include "platform/Text.h"
#include "save/LocalDataModule.h"
#include "ui/notice/NoticeManager.h"
#include "ui/panel/UIManager.h"
#include "ui/popups/PopOperationManager.h"
#include "ui/tips/TipsManager.h"

// The listeners go in before the managers are registered, so an event sent while a manager starts
// already finds them.
void NewActivityManager::Init() {
  auto& timers = TimerManager::Instance();
  timers.AddIntervalDetectorListener(this, "activity_tick", tickInterval, [this] { OnActivityTick(); });
  timers.AddCrossNatureDayListener(this, "activity_cross_day", [this] { OnChangeDay(); });
  EventCenter::AddListener(EventKeys::EventOnConfigOverrideSuccess, this, &NewActivityManager::OnConfigOverrideSuccess);
  EventCenter::AddListener(EventKeys::EventOnConfigOverrideFailed, this, [] {});
  EventCenter::AddListener(EventKeys::EventOnLevelUp, this, [this] { OnLevelUpCallBack(); });
  EventCenter::AddListener(EventKeys::EventItemNumChange, this, &NewActivityManager::OnItemNumChangeCallBack);
  const auto features = ActivityFeature::Scheduled();
  // A feature's condition names the event that can move it in Recheck; a rule without one gets no
  // listener here.
  for (const ActivityFeature* feature : features)
    for (const ActivityConditionRule& rule : feature->Conditions)
      if (rule.Recheck)
        EventCenter::AddListener(*rule.Recheck, this, [this, kind = rule.Kind] {
          // The exact dynamic type is compared, so a class derived from the rule's Kind would not
          // match, unlike the dynamic_cast tests used for levels and items.
          RecheckSteps([kind](const ICondition& condition) { return std::type_index(typeid(condition)) == kind; });
        });
  EventCenter::AddListener(WebTimeEvent::OnGetWebTimeSuccess, this, [this] { OnWebTimeGetSuccess(); });
  EventCenter::AddListener(EventKeys::EventPatchUserData2Client, this, &NewActivityManager::OnPatchUserData);

  // Each feature declares itself (REGISTER_ACTIVITY), and they come in the order of their rows. A type whose row is
  // missing comes last and stops the registrations after it.
  try {
    for (const ActivityFeature* feature : features)
      RegistActivityManager(feature->Manager(), feature->ViewManager ? feature->ViewManager() : nullptr);
  } catch (const std::exception& failure) {
    Logging::Error(failure);
  }
}

void NewActivityManager::RegistActivityManager(std::unique_ptr<AActivityBase> manager,
                                               std::unique_ptr<IActivityViewManager> view) {
  if (!manager) return;
  const int type = manager->GetActivityType();
  Log(fmt::format("registers type {0}", type));
  // Both checks come before anything is stored, so a throw leaves the maps and order_ as they
  // were, and the refused manager is destroyed with its unique_ptr.
  if (!manager->HasTypeRow()) throw std::runtime_error(fmt::format("activity_type_list has no row {0}", type));
  if (activityManagers_.contains(type))
    throw std::logic_error(fmt::format("Activity type {0} is registered twice", type));
  // The activities, the manager and its place in order_ are stored before Init runs:
  // OnActivityOpen finds the manager by type, and a run already under way can report its open from
  // there.
  IndexActivities(*manager);
  // Taken before the move, which leaves manager null. The object itself stays where it is, so this
  // reference and the pointer in order_ remain valid.
  AActivityBase& registered = *manager;
  activityManagers_.insert_or_assign(type, std::move(manager));
  order_.push_back(&registered);
  IActivityViewManager* viewManager = &viewManager_;
  // The view manager is kept for as long as the scheduler, since the manager receives only a
  // reference. The vector may grow, but the objects behind its unique_ptrs do not move.
  if (view) viewManager = ownViewManagers_.emplace_back(std::move(view)).get();
  registered.Init(*viewManager);
  for (const auto& activity : registered.ActivityDatas()) RefreshSteps(*activity);
  registered.OnRegistSuccess();
}

void NewActivityManager::IndexActivities(const AActivityBase& manager) {
  // Ownership is shared with the manager. A second call, as after a type override, replaces the
  // entries that have the same id.
  for (const auto& activity : manager.ActivityDatas()) activityIdHash_.insert_or_assign(activity->ActivityId, activity);
}

void NewActivityManager::RefreshSteps(const ActivityData& activity) {
  for (const auto& detail : activity.Details) {
    // The status has to be settled first, because the red dot is computed from it.
    detail->CheckRewardStatus();
    SetDetailRewardNotice(*detail);
  }
}

AActivityBase* NewActivityManager::GetActivityManagerByType(int activityType) const {
  // Find gives a pointer to the stored owner, or null for an unknown type; the caller gets a
  // pointer it must not delete.
  const auto* manager = activityManagers_.Find(activityType);
  return manager ? manager->get() : nullptr;
}

ActivityData* NewActivityManager::GetActivityData(int activityId) const {
  const auto* activity = activityIdHash_.Find(activityId);
  return activity ? activity->get() : nullptr;
}

std::vector<ActivityData*> NewActivityManager::GetShowList() const {
  std::vector<ActivityData*> shown;
  for (AActivityBase* manager : order_)
    if (manager->IsShow())
      if (ActivityData* nearly = manager->GetNearlyActivity()) shown.push_back(nearly);
  return shown;
}

// Timers

void NewActivityManager::OnActivityTick() {
  // Only managers that are open tick, whereas a change of day below reaches the closed ones too.
  for (AActivityBase* manager : order_)
    if (manager->IsOpen()) manager->Tick();
}

void NewActivityManager::OnChangeDay() {
  for (AActivityBase* manager : order_) manager->OnChangeDay();
}

// What the records report

void NewActivityManager::OnActivityOpen(ActivityData& data) {
  // A step paid in the run before reads as paid until its run is another.
  RefreshSteps(data);
  // The steps were refreshed first, so the hook and the listeners of the event see the statuses of
  // the new run.
  AActivityBase* manager = GetActivityManagerByType(data.ActivityType);
  if (manager) manager->OnActivityOpen(data);
  const auto* type = DataActivity_Type_List::Get(data.ActivityType);
  if (type && manager) manager->SetNeedClick(data.ActivityId, manager->IsNeedClick(data.ActivityId));
  if (type && type->open_handle == 1)
    TipsManager::Instance().ShowTip(ConfigTranslate::GetConfigTranslateById("show_regular_open", {data.ActivityName}));
  // Also at once, so that a game killed during the run closes it at the next start.
  if (manager) manager->SaveLastActivityInfo();
  // Sent last, when the tap flag is set and the run's info is saved, so that listeners can read
  // both.
  EventCenter::Send(EventKeys::EventOnActivityOpen, &data);
}

void NewActivityManager::OnActivityClose(ActivityData& data) {
  AActivityBase* manager = GetActivityManagerByType(data.ActivityType);
  if (!manager) return;
  // The hook runs before ClearOverData, so a manager can still use the data of the finished run in
  // it.
  manager->OnActivityClose(data);
  manager->SetNeedClick(data.ActivityId, false);
  if (data.IsOver() && manager->IsActivityOverClearData()) manager->ClearOverData();
  // Every step looks at its rule again once the type has done with the close, also one that a count reset there
  // took back below its goal, so that none stays claimable into the next run.
  RefreshSteps(data);
  EventCenter::Send(EventKeys::EventOnActivityClose, &data);
  Log(fmt::format("activity {0} closed", data.ActivityId));
}

void NewActivityManager::OnActivityDetailRewarded(ActivityDetail& detail) {
  AActivityBase* manager = GetActivityManagerByType(detail.GetActivityData().ActivityType);
  if (manager) {
    // The payment is recorded before the step is checked again, and the hook and the event come
    // later still, so whoever they reach finds it on record.
    manager->SaveData(detail.RewardPlayerPrefsKey, true);
    manager->RecordPaidRun(detail);
  }
  detail.CheckRewardStatus();
  SetDetailRewardNotice(detail);
  if (manager) {
    manager->OnActivityDetailRewarded(detail);
    if (detail.GetActivityData().IsOpenInited()) manager->SaveLastActivityInfo();
  }
  EventCenter::Send(EventKeys::EventOnActivityRewarded, &detail);
  Log(fmt::format("activity {0} step {1} rewarded", detail.GetActivityData().ActivityId, detail.DetailId));
}

void NewActivityManager::OnDetailRewardConditionHasChange(ActivityDetail& detail) {
  // Kept because CheckRewardStatus overwrites it. A step that goes from Lock to Claim gives
  // changed = true, which updates the red dot; one that was Claim and stays so leaves the dot
  // alone.
  const RewardStatus before = detail.Status;
  detail.CheckRewardStatus();
  const bool changed = before != detail.Status;
  if (changed) SetDetailRewardNotice(detail);
  if (AActivityBase* manager = GetActivityManagerByType(detail.GetActivityData().ActivityType)) {
    manager->OnActivityDetailConditionChange(detail, changed);
    if (changed && detail.GetActivityData().IsOpenInited()) manager->SaveLastActivityInfo();
  }
  // Sent without a status change as well, since progress can move below the goal: going from 3 to
  // 4 of 5 items leaves the step at Lock, with changed false.
  EventCenter::Send(EventKeys::EventOnActivityDetailConditionChange, &detail, changed);
}

std::string NewActivityManager::DetailNoticePath(const ActivityDetail& detail) {
  const ActivityData& activity = detail.GetActivityData();
  // Step 31 of activity 7 of type 120 gives "Home.Events.Activity.120.7.31"; SetDetailRewardNotice
  // adds ".Reward".
  return fmt::format("{0}.{1}.{2}.{3}", kActivityNoticeRoot, activity.ActivityType, activity.ActivityId,
                     detail.DetailId);
}

void NewActivityManager::SetDetailRewardNotice(const ActivityDetail& detail) {
  // Once the run is over the dot goes out, even for a step that still reads Claim.
  const bool lit = detail.Status == RewardStatus::Claim && !detail.GetActivityData().IsOver();
  NoticeManager::Instance().SetNotice(DetailNoticePath(detail) + ".Reward", lit, true);
}

// Progress

void NewActivityManager::RecheckSteps(const std::function<bool(const ICondition&)>& matches) {
  // The steps are collected first and handled afterwards, because handling one runs hooks and
  // sends events, which must not disturb the walk over activityIdHash_.
  std::vector<ActivityDetail*> steps;
  for (const auto& [id, activity] : activityIdHash_) {
    for (const auto& detail : activity->Details) {
      for (const auto& condition : detail->Conditions()) {
        if (condition && matches(*condition)) {
          steps.push_back(detail.get());
          // One matching condition is enough; without the break, a step with two of them would be
          // handled twice.
          break;
        }
      }
    }
  }
  for (ActivityDetail* detail : steps) OnDetailRewardConditionHasChange(*detail);
}

void NewActivityManager::OnLevelUpCallBack() {
  // Walks a copy of order_, so the loop stays valid whatever OnOpenRuleChange sets off.
  for (AActivityBase* manager : std::vector(order_)) {
    for (const auto& condition : manager->OpenConditions()) {
      if (dynamic_cast<const TopLevelCondition*>(condition.get())) {
        // Called once per manager however many level conditions it has. The break also means the
        // list of conditions is not read again after a call that may have changed it.
        manager->OnOpenRuleChange();
        break;
      }
    }
  }
  // The steps follow once the managers have looked at their opening rules. The pointer that the
  // cast yields serves as the answer: null means no match.
  RecheckSteps([](const ICondition& condition) { return dynamic_cast<const TopLevelCondition*>(&condition); });
}

void NewActivityManager::OnItemNumChangeCallBack(const EventObj& event) {
  const int* item = event.Param1.If<int>();
  if (!item) return;
  // Only steps that ask for this very item are checked again, not every step with an item
  // condition.
  RecheckSteps([id = *item](const ICondition& condition) {
    const auto* wanted = dynamic_cast<const ItemCondition*>(&condition);
    return wanted && wanted->ItemId() == id;
  });
}

void NewActivityManager::OnWebTimeGetSuccess() {
  // The same walk as for a level-up, here for types whose opening waits for the network time.
  for (AActivityBase* manager : std::vector(order_)) {
    for (const auto& condition : manager->OpenConditions()) {
      if (dynamic_cast<const WebTimeCondition*>(condition.get())) {
        manager->OnOpenRuleChange();
        break;
      }
    }
  }
  // Needed apart from the opening rules: an activity on web time has its duration calculated again
  // even when its type has no WebTimeCondition.
  for (const auto& [id, activity] : activityIdHash_)
    if (activity->Manager().UseWebTime()) activity->ForceCalculateActivityDurTime();
}

// Remote tables and backend values

void NewActivityManager::OnConfigOverrideSuccess(const EventObj& event) {
  try {
    // The event carries the table's name and the changed row ids as texts; if either has another
    // type, nothing is applied.
    const auto* table = event.Param1.If<std::string>();
    const auto* ids = event.Param2.If<std::vector<std::string>>();
    if (!table || !ids) return;
    std::vector<AActivityBase*> touched;
    // Keeps each manager once, so three changed rows of one type lead to a single
    // AfterActivityConfigOverrideSuccess.
    const auto collect = [&touched](AActivityBase* manager) {
      if (std::find(touched.begin(), touched.end(), manager) == touched.end()) touched.push_back(manager);
    };
    // Applies a change to each id in turn. A text that is not a number is logged and passed over,
    // and the ids after it still count.
    const auto each = [&ids](const std::function<void(int)>& apply) {
      for (const std::string& text : *ids) {
        if (const auto id = Text::ParseInt(text)) {
          apply(*id);
        } else {
          Log(fmt::format("override of row \"{0}\" left out", text));
        }
      }
    };
    if (*table == DataActivity_Type_List::kConfigName) {
      // A type override concerns all of the type's activities, so their steps are refreshed and
      // the id index is written again from the records the manager holds now.
      each([&](int type) {
        AActivityBase* manager = GetActivityManagerByType(type);
        if (!manager) return;
        collect(manager);
        manager->OnActivityTypeOverride();
        for (const auto& activity : manager->ActivityDatas()) RefreshSteps(*activity);
        IndexActivities(*manager);
      });
    } else if (*table == DataActivity_List::kConfigName) {
      // The id names an activity, so its manager is found through the type in the row; without a
      // row or a manager the id is ignored.
      each([&](int id) {
        const auto* row = DataActivity_List::Get(id);
        AActivityBase* manager = row ? GetActivityManagerByType(row->activity_type) : nullptr;
        if (!manager) return;
        collect(manager);
        manager->OnActivityDataOverride(id);
        if (const ActivityData* activity = GetActivityData(id)) RefreshSteps(*activity);
      });
    } else if (*table == DataActivity_Details::kConfigName) {
      // The step's manager is found by asking each one for the id, and those without such a step
      // are passed over.
      each([&](int id) {
        for (AActivityBase* manager : order_) {
          ActivityDetail* detail = manager->GetActivityDetail(id);
          if (!detail) continue;
          collect(manager);
          manager->OnActivityDetailOverride(id);
          detail->CheckRewardStatus();
          SetDetailRewardNotice(*detail);
        }
      });
    } else {
      return;
    }
    // Runs after the last id has been applied, so a manager sees all its changed rows together.
    for (AActivityBase* manager : touched) {
      Log(fmt::format("type {0} overridden", manager->GetActivityType()));
      manager->AfterActivityConfigOverrideSuccess();
    }
  } catch (const std::exception& failure) {
    Logging::Error(failure);
  }
}

void NewActivityManager::OnPatchUserData(const EventObj& event) {
  // Null when the event brings nothing for AcStatus.
  const UserDataTexts* values = PatchedValues(event, UserDataModule::AcStatus);
  if (!values) return;
  for (const auto& [key, value] : *values) {
    // The key is a step id and the value its paid flag: "31" = "1" stores true, "31" = "0" stores
    // false. A pair with a text that is no number is logged and left out, and the rest still
    // apply.
    const auto id = Text::ParseInt(key);
    const auto flag = Text::ParseInt(value);
    if (!id || !flag) {
      Log(fmt::format("patched step \"{0}\" = \"{1}\" left out", key, value));
      continue;
    }
    for (AActivityBase* manager : order_) {
      ActivityDetail* detail = manager->GetActivityDetail(*id);
      if (!detail) continue;
      const bool before = manager->GetData<bool>(detail->RewardPlayerPrefsKey, false);
      manager->SaveData(detail->RewardPlayerPrefsKey, *flag == 1);
      detail->CheckRewardStatus();
      if (!before) SetDetailRewardNotice(*detail);
    }
  }
}

// Grants of a close, shown at home

bool NewActivityManager::HasAutoRewardedPanel() const {
  // Only looks, and moves nothing between the waiting lists; the handing over is left to
  // TryPopAutoRewardedPanel.
  for (const AActivityBase* manager : order_) {
    if (manager->GetAutoRewardUiHandle() == AutoRewardUiHandle::None) continue;
    if (!manager->GetData<Json>(AActivityBase::waitPopAutoRewards, Json()).empty()) return true;
    // What a screen of the activity's own left waiting, and the activity does not show itself, comes in its pop-up.
    if (!manager->IsOwnScreenComing() && !manager->ShowsOwnScreenRewards() && !manager->WaitingForOwnScreen().empty())
      return true;
  }
  return false;
}

int NewActivityManager::WaitingToBeShown(int itemId) const {
  // Summed in 64 bits and capped at the end: two grants of 2,000,000,000 make 4,000,000,000, which
  // is returned as 2,147,483,647 and not as a negative number.
  int64_t count = 0;
  for (const AActivityBase* manager : order_) {
    const auto add = [&](const std::vector<Hint>& waiting) {
      for (const Hint& hint : waiting)
        if (hint.Id == itemId) count += hint.Num;
    };
    // What waits for a screen of the activity's own, until that screen holds it.
    add(manager->WaitingForOwnScreen());
    // Only a grant that its pop-up will show waits for it.
    if (manager->GetAutoRewardUiHandle() == AutoRewardUiHandle::PopInHome) add(manager->WaitingAutoRewards());
  }
  return static_cast<int>(std::min<int64_t>(count, std::numeric_limits<int>::max()));
}

bool NewActivityManager::TryPopAutoRewardedPanel() {
  // One grant at a time; the one on show is claimed before the next is taken.
  if (CompensationRewardPanel* open = showingGrant_.Get(); open && open->IsOpen() && !open->IsClosing()) return true;
  for (AActivityBase* manager : order_) {
    if (manager->GetAutoRewardUiHandle() != AutoRewardUiHandle::PopInHome) continue;
    // Has to come before the list is read below, so that what a screen of the activity's own left
    // waiting is part of this pop-up.
    if (!manager->HandOwnScreenRewardsToPopUp()) continue;
    const std::vector<Hint> rewards = manager->WaitingAutoRewards();
    if (rewards.empty()) continue;
    const int type = manager->GetActivityType();
    const auto [title, description] = manager->ViewManager()->GetAutoRewardPanelTranslateId(type);
    const auto shown = RewardUtil::ClassifyRewardsById(RewardUtil::GetRewardsIfIncludeGiftsOpenRightNow(
        rewards, true, true, {}, fmt::format("activity_compensation_{0}", type)));
    // The gifts are open now: their contents wait in their place, so that a pop-up closed unseen opens none twice.
    manager->ReplaceWaitingAutoRewards(rewards.size(), shown);
    auto* panel = UI().ShowPanel<CompensationRewardPanel>();
    // The opened contents are already stored as waiting, so a panel that does not open loses
    // nothing, and a later call can show them.
    if (!panel) return false;
    showingGrant_ = panel;
    // Shared by the two actions below, which outlive this call: the claim sets it, and the close
    // reads it to tell a claimed grant from one closed unseen.
    auto claimed = std::make_shared<bool>(false);
    panel->SetTitle(title).SetDescription(description).SetRewards(shown);
    // The count is that of the shown rewards, since they have replaced the original ones. If 2
    // waiting rewards opened into 4, the replacement took out 2 and the claim forgets 4.
    panel->SetClaimAction(nullptr, [manager, count = shown.size(), claimed] {
      *claimed = true;
      manager->ForgetWaitingAutoRewards(count);
    });
    // After a claim the close calls this method again, which shows the next type's grant; once
    // none is left, the other pop-ups get their turn.
    panel->SetCloseAction(nullptr, [claimed] {
      // Closed unseen, as when a screen took over before the claim, it waits for the home page's next look.
      if (!*claimed) return;
      // The grants of other features follow at once: a gift among them waits in the bag until it is shown.
      if (!Instance().TryPopAutoRewardedPanel()) PopOperationManager::Instance().TryShow();
    });
    // One type per call: the managers further down the order wait for the close of this panel.
    return true;
  }
  return false;
}

void NewActivityManager::Log(std::string_view text) { Logging::Debug("Activity   {0}", text); }
