/*
 * Links a home page entry to one activity and turns a tap into opening its panel. Init looks the
 * activity up and keeps its record, its manager and the red dot's path; the tap, the "new" state
 * and the "tap me" state then work through those pointers, which stay null when the activity is
 * not registered. A tap goes through TryEnter, whose answer selects OnEnterSuccess or
 * OnEnterError.
 */
#include "activities/core/AActivityEnter.h"

#include "activities/core/NewActivityManager.h"
#include "core/Logging.h"
#include "ui/notice/RedNotice.h"
#include "ui/panel/UIManager.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 redNotice{20, -16}; } kPlaces;

}  // namespace

AActivityEnter::AActivityEnter(std::string_view icon) : Entry(icon, [this] { OnEnterBtnClick(); }) {
  redNotice_ = &Face().Add<RedNotice>("dot");
  redNotice_->SetNumShow(false);
  redNotice_->SetAnchor(Align::TopLeft).SetPosition(kPlaces.redNotice);
}

void AActivityEnter::Init() {
  initialised_ = true;
  // This must come before the dot is bound: GetStepNotice takes the type from activityData_, and
  // would put 0 in the path without it.
  activityData_ = NewActivityManager::Instance().GetActivityData(GetActivityId());
  activityBase_ = activityData_ ? &activityData_->Manager() : nullptr;
  if (activityData_) redNotice_->Bind(GetStepNotice());
}

std::string AActivityEnter::GetStepNotice() const {
  const int type = activityData_ ? activityData_->ActivityType : 0;
  return fmt::format("{0}.{1}.{2}", kActivityNoticeRoot, type, GetActivityId());
}

void AActivityEnter::OnDisable() {
  Entry::OnDisable();
  // An entry that has been on screen once is no longer new, so being disabled ends that state,
  // tapped or not.
  if (activityBase_) activityBase_->SetFirstAdd(GetActivityId(), false);
}

void AActivityEnter::OnEnterBtnClick() {
  if (!initialised_) {
    Logging::Error(
        "The entry of activity {0} ({1}) was tapped but never initialised: call Init in its Refresh or "
        "OnEnable",
        GetActivityId(), Name());
    return;
  }
  if (TryEnter()) {
    OnEnterSuccess();
  } else {
    OnEnterError();
  }
}

bool AActivityEnter::TryEnter() {
  if (!activityBase_ || !activityBase_->IsOpen()) return false;
  const auto panel = activityBase_->ViewManager()->GetPanelTypeByActivityId(GetActivityId());
  if (!panel) return false;
  UIPanel* shown = UI().ShowPanel(*panel);
  // The panel is already shown when it receives its activity. One that does not implement
  // IActivityDataView is left as it is, and the tap still counts as a success.
  if (auto* view = dynamic_cast<IActivityDataView*>(shown)) view->OnActivityRefresh(*activityData_);
  return true;
}

void AActivityEnter::OnEnterError() {
  if (activityBase_) activityBase_->OnEnterError();
}

// Runs after TryEnter returned true, which implies a manager here. An override of TryEnter must
// keep that, since the pointer is not tested again.
void AActivityEnter::OnEnterSuccess() { activityBase_->SetNeedClick(GetActivityId(), false); }
