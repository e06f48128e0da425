/*
 * Draws the entry's progress bar and keeps it in step with the manager's count. Activity events
 * and enabling lead to `CheckStep`, which picks the step to measure against and passes the fill
 * and the text to `Show`. The fly effect's refresh event comes through a separate subscription,
 * and may ask for the count as it stood before the last level. In that case, a step that has just
 * been reached also starts a delayed slide of the bar's maximum to the next target.
 */
#include "activities/dailygoals/DailyGoalsBtn.h"

#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/dailygoals/DailyGoalsActivityManager.h"
#include "activities/dailygoals/DailyGoalsIds.h"
#include "activities/dailygoals/TodayTopLevelCondition.h"
#include "core/EventCenter.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 progress{0, 17};
  Vec2 finish{-20, -18};
  Vec2 check{0, 2};
} kPlaces;

int Target(const ActivityDetail& detail) {
  const auto* condition = detail.GetCondition<TodayTopLevelCondition>();
  return condition ? condition->todayTopLevel : 0;
}

}  // namespace

DailyGoalsBtn::DailyGoalsBtn() : AActivityEnter("UIImage/home/ent_daily_goals") {
  mProgress = &Face().Add<kit::Bar>("progress", Vec2{116, 34});
  mProgress->SetAnchor(Align::Bottom).SetPosition(kPlaces.progress);
  mFinish = &kit::Plate(Face(), "finish", kit::Raised(kit::Green, ShapeStyle::kRound, 4), {44, 44});
  mFinish->SetAnchor(Align::TopRight).SetPosition(kPlaces.finish);
  kit::Icon(*mFinish, "check", "Kit/check", 28).SetPosition(kPlaces.check);
}

int DailyGoalsBtn::GetActivityId() const { return NewActivityId::ID_DAILY_GOALS; }

// Null both when there is no manager yet and when it is of another type; `CheckStep` then leaves
// the bar as it is.
DailyGoalsActivityManager* DailyGoalsBtn::Goals() const {
  return GetActivityBase() ? dynamic_cast<DailyGoalsActivityManager*>(GetActivityBase()) : nullptr;
}

void DailyGoalsBtn::Init() {
  AActivityEnter::Init();
  const auto refresh = [this](const EventObj& event) {
    // The events carry either a whole activity or a single step, so the parameter's type decides
    // how to tell whether it concerns the daily goals.
    if (const auto* opened = event.Param1.If<ActivityData*>()) {
      if ((*opened)->ActivityId == NewActivityId::ID_DAILY_GOALS) CheckStep(false);
    } else if (const auto* detail = event.Param1.If<ActivityDetail*>()) {
      if ((*detail)->GetActivityData().ActivityType == NewActivityType::TYPE_DAILY_GOALS) CheckStep(false);
    }
  };
  for (const EventKeys key : {EventKeys::EventOnActivityOpen, EventKeys::EventOnActivityRewarded,
                              EventKeys::EventOnActivityDetailConditionChange}) {
    // `OnEnable` calls `Init` each time, so the old listener is removed first; otherwise one event
    // could run several refreshes.
    EventCenter::RemoveListener(key, WhileEnabled());
    EventCenter::AddListener(key, WhileEnabled(), refresh);
  }
}

void DailyGoalsBtn::OnEnable() {
  AActivityEnter::OnEnable();
  Init();
  // While the mark is set, the bar keeps the earlier count that the refresh event asked for,
  // instead of jumping ahead to the current one.
  if (!isHomeEffectReadyMark) CheckStep(false);
}

void DailyGoalsBtn::OnDisable() {
  AActivityEnter::OnDisable();
  mStepTween.Kill();
  // Cleared by hand because the slide may be cut off before its end, and a flag left set would
  // make `DoChangeStepTween` refuse every later slide.
  mChangeStepTweening = false;
}

void DailyGoalsBtn::RegisterEvents() {
  RemoveEvents();
  // Uses an owner of its own instead of `WhileEnabled`, so this subscription lasts until
  // `RemoveEvents` and is independent of the listeners made in `Init`.
  EventCenter::AddListener(DailyGoalsEventKeys::EventRefreshDailyTopLevel, &mListening,
                           [this](const EventObj& event) { RefreshTopLevel(event); });
}

void DailyGoalsBtn::RemoveEvents() { EventCenter::RemoveListeners(&mListening); }

void DailyGoalsBtn::RefreshTopLevel(const EventObj& event) {
  // Only the presence of a parameter matters, not its value: an event with one shows the earlier
  // count, an event without one shows the current count.
  isHomeEffectReadyMark = !event.Param1.IsEmpty();
  CheckStep(isHomeEffectReadyMark);
}

void DailyGoalsBtn::CheckStep(bool forcePre) {
  const DailyGoalsActivityManager* goals = Goals();
  const ActivityData* activity = GetActivityData();
  if (!goals || !activity || activity->Details.empty()) return;
  mFinish->SetActive(activity->IsAllRewarded());
  const int count = goals->GetDailyTopLevel();
  const auto& steps = activity->Details;
  // The first locked step is the one being worked towards; -1 means that every step has been
  // reached.
  int locked = -1;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i]->Status == RewardStatus::Lock) {
      locked = static_cast<int>(i);
      break;
    }
  }
  if (locked < 0) {
    const int final = Target(*steps.back());
    return Show(1, std::clamp(forcePre ? count - 1 : final, 0, final), final);
  }
  const int target = Target(*steps[locked]);
  int max = target, shown = forcePre ? count - 1 : count;
  // Example with targets 3 and 5 and a count of 3: the first step has just been reached and the
  // second is locked. With `forcePre` the bar reads 2/3 and the slide from 3 to 5 begins; without
  // it, it reads 3/5, or 3/3 while a slide is running. The `locked > 0` test must come first, as
  // the first step has none before it.
  const bool justReached = locked > 0 && Target(*steps[locked - 1]) == count;
  if (justReached) {
    if (forcePre) {
      max = count;
      shown = count - 1;
    } else {
      max = mChangeStepTweening ? count : target;
      shown = count;
    }
  }
  // With a count of 0, `forcePre` gives -1, which is raised to 0. The inner `max` keeps the upper
  // bound from falling below the lower one, which std::clamp requires.
  shown = std::clamp(shown, 0, std::max(max, 0));
  Show(max > 0 ? static_cast<float>(shown) / static_cast<float>(max) : 0, shown, max);
  if (justReached && forcePre) DoChangeStepTween(count, max, target);
}

void DailyGoalsBtn::Show(float fill, int shown, int max) {
  mProgress->SetValue(fill);
  mProgress->GetLabel().SetText(fmt::format("{0}/{1}", shown, max));
}

void DailyGoalsBtn::DoChangeStepTween(int cur, int preMax, int realMax) {
  // A second request during a slide is dropped, so the running one is not restarted.
  if (mChangeStepTweening) return;
  mChangeStepTweening = true;
  mStepTween =
      Tween::Sequence(WhileEnabled())
          .AppendInterval(mDelayStepTween)
          .Append(Tween::Number(WhileEnabled(), static_cast<float>(preMax), static_cast<float>(realMax), mStepTweenTime,
                                [this, cur](float max) {
                                  // The fill uses the fractional maximum and moves smoothly, while
                                  // the text cuts it to a whole number: 3/3, 3/4, 3/5 for a slide
                                  // from 3 to 5.
                                  Show(max > 0 ? static_cast<float>(cur) / max : 0, cur, static_cast<int>(max));
                                }))
          .OnComplete([this] { mChangeStepTweening = false; });
}
