#include "activities/pass/TravelPassBtn.h"

#include "activities/core/ActivityClock.h"
#include "activities/core/ActivityData.h"
#include "activities/pass/TravelPassIds.h"
#include "activities/pass/TravelPassManager.h"
#include "activities/pass/TravelPassTypeActivity.h"
#include "core/EventCenter.h"
#include "core/Tools.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 icon{0, 20};
  Vec2 progress{0, 50};
  Vec2 guideText{-250, -280};
} kPlaces;
/// The ticket keeps to the disc above the bar of keys.
constexpr float kIconSize = 54;
constexpr Seconds kStepTime = 1s;
}  // namespace

TravelPassBtn::TravelPassBtn() : AActivityEnter("UIImage/home/ent_travel_pass") {
  // The line under the disc carries the time left, so the keys sit on the disc's lower rim, clear of it, and the
  // ticket above them, smaller than other entries' pictures and clear of the keys too.
  progress_ = &Face().Add<kit::Bar>("progress", Vec2{104, 28}, kit::Gold);
  progress_->SetAnchor(Align::Bottom).SetPosition(kPlaces.progress);
  GetIcon().Sized(kIconSize, kIconSize).SetPosition(kPlaces.icon);
  guideTextTransform_ = &Add("guide_text").SetPosition(kPlaces.guideText);
}

int TravelPassBtn::GetActivityId() const { return NewActivityId::ID_TRAVEL_PASS_1; }

void TravelPassBtn::Init() {
  AActivityEnter::Init();
  for (const EventKeys key : {EventKeys::EventOnActivityOpen, EventKeys::EventOnActivityClose}) {
    EventCenter::RemoveListener(key, WhileEnabled());
    EventCenter::AddListener(key, WhileEnabled(), [this](const EventObj& event) {
      if (TravelPassManager::IsTravelPassActivityEvent(event)) RefreshTimeNodeShow();
    });
  }
  // Keys and claims move the ring at once, not only when the screen is left.
  for (const EventId key : {EventId(TravelPassEventKeys::EventTravelPassScoreChange),
                            EventId(EventKeys::EventOnActivityDetailConditionChange)}) {
    EventCenter::RemoveListener(key, WhileEnabled());
    EventCenter::AddListener(key, WhileEnabled(), [this] { RefreshProgressShow(); });
  }
  EventCenter::RemoveListener(TravelPassEvent::Received, WhileEnabled());
  EventCenter::AddListener(TravelPassEvent::Received, WhileEnabled(), [this] { OnActivityRewarded(); });
  InitView();
}

void TravelPassBtn::OnEnable() {
  AActivityEnter::OnEnable();
  Init();
  Timer::Every(WhileEnabled(), kStepTime, [this] { RefreshTime(); });
}

void TravelPassBtn::InitView() {
  RefreshTimeNodeShow();
  RefreshProgressShow();
  if (auto* manager = TravelPassManager::Instance().activityManager();
      manager && TravelPassTypeActivity::IsUnsetDateTime(manager->ShowDateTime()))
    manager->SetShowDateTime(ActivityClock::NowTime());
}

void TravelPassBtn::OnActivityRewarded() { RefreshProgressShow(); }

void TravelPassBtn::RefreshProgressShow() {
  auto& pass = TravelPassManager::Instance();
  const float progress = pass.GetProgress();
  progress_->SetValue(pass.IsClaim() ? 1.0f : progress);
  progress_->GetLabel().SetText(fmt::format("{0}/{1}", pass.currStageProgress, pass.currStageTotalProgress));
}

void TravelPassBtn::RefreshTimeNodeShow() { RefreshTime(); }

void TravelPassBtn::RefreshTime() {
  const ActivityData* activity = TravelPassManager::Instance().GetCurrentActivity();
  if (!activity || !activity->IsOpen() || activity->IsOver()) return SetCaption(kit::Key("pass_title"));
  SetCaption(Tools::TimeLeftText(activity->DurCloseTime() - ActivityClock::Now()));
}

bool TravelPassBtn::TryEnter() {
  if (!AActivityEnter::TryEnter()) return false;
  auto& pass = TravelPassManager::Instance();
  Analysis::Params params{{"pass_guide", pass.IsGuiding}};
  if (pass.activityManager())
    params["pass_keys"] = pass.GetScore();
  else
    params["pass_keys"] = nullptr;
  Analysis::Logger::Log("pass_page_open", std::move(params), false, false, true);
  if (pass.IsGuiding) Analysis::Logger::Log("guide_show", {{"pass_step", 1}}, false, false, true);
  return true;
}
