#include "activities/wheel/WheelPanel.h"

#include "activities/core/ActivityClock.h"
#include "activities/wheel/WheelRecords.h"
#include "activities/wheel/WheelVisual.h"
#include "core/Tools.h"
#include "engine/anim/Animator.h"
#include "engine/widgets/Label.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

void WheelPanel::SetState(State state) {
  PrizeItemTool::Log(fmt::format("the screen's state {}", static_cast<int>(state)));
  state_ = state;
  if (state == State::Idle) {
    OnIdle();
    ResumeUIClick();
    nativeBack_ = true;
  } else {
    DisableUIClick();
    nativeBack_ = false;
  }
}

void WheelPanel::Idle() {
  SetState(State::Idle);
  if (!IsOpen()) return;
  if (NeedToFinish()) {
    SetState(State::ToFinish);
    ShowFinishWheel(false, [this] { Idle(); });
  } else {
    IdleFace();
  }
  RefreshNumText();
}

void WheelPanel::ShowFinishWheel(bool automatic, Action onComplete) {
  ShowFinishFace();
  RefreshFinishTime();
  if (automatic) {
    MainWheel().PlayAppearAnimAuto();
    PlayClip(*finishWheelVisual_, "Finsh_Appear_02", std::move(onComplete));
  } else {
    PlayClip(*finishWheelVisual_, "Finsh_Appear", std::move(onComplete));
  }
}

void WheelPanel::RefreshNumText() { kit::SetCaption(*numText_, kit::Key("wheel_left", SpinsLeft())); }

void WheelPanel::RefreshButtons() {
  if (SpinsLeft() < 1) return;
  drawBtn_->SetActive(FreeSpin());
  adDrawBtn_->SetActive(!FreeSpin());
}

void WheelPanel::RefreshFinishTime() {
  if (!finishWheelVisual_->IsActive()) return;
  const int64_t left = ActivityClock::DayEnd() - ActivityClock::Now();
  kit::SetCaption(*timeText_, Tools::TimeLeftText(left));
}

void WheelPanel::OnReset() {
  Close();
  Reopen();
}

void WheelPanel::OnCloseBtn() {
  if (state_ != State::Idle || CloseFace()) return;
  Close();
  PopOperationManager::Instance().TryShow();
}
