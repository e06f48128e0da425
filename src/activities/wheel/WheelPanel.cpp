/*
 * Moves the panel between input-holding states and rest, and brings the finish cover over the
 * wheel once the day is used up. A presentation ends by calling Idle(), which either raises that
 * cover or lets the derived panel's face rest, and then rewrites the spins left. The derived panel
 * supplies the spin counts and the faces through virtual calls. AddSpinButtons must run before
 * RefreshNumText and RefreshButtons, which dereference the label and buttons it creates.
 */
#include "activities/wheel/WheelPanel.h"

#include "activities/core/ActivityClock.h"
#include "activities/wheel/WheelRecords.h"
#include "activities/wheel/WheelVisual.h"
#include "ads/GameAdManager.h"
#include "core/Tools.h"
#include "engine/anim/Animator.h"
#include "engine/widgets/Label.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

void WheelPanel::SetState(State state) {
  PrizeItemTool::Log(fmt::format("the screen's state {}", static_cast<int>(state)));
  state_ = state;
  // OnIdle runs while input is still held, so whatever it changes is in place before a tap can
  // arrive.
  if (state == State::Idle) {
    OnIdle();
    ResumeUIClick();
    nativeBack_ = true;
  } else {
    DisableUIClick();
    nativeBack_ = false;
  }
}

// When the cover has appeared, its completion calls this again. NeedToFinish must be false by
// then, or the cover would start over.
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
  // The cover must be active before its time is written, because RefreshFinishTime returns early
  // on an inactive one.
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

Node& WheelPanel::AddSpinButtons(Node& body, std::function<void(WheelDrawType)> spin) {
  numTextObj_ = &body.Add("num").Sized(400, 50);
  numText_ = &kit::Text(*numTextObj_, "num_text", "", kit::Ink(34), 400);
  auto& row = kit::Row(body).SetName("normal_buttons");
  drawBtn_ = &kit::Button(
      row, "spin", kit::Green, kit::Key("wheel_spin_free"),
      [spin] {
        Analysis::Logger::Log("wheel_spin_btn", {{"spin_type", "free"}});
        spin(WheelDrawType::Free);
      },
      kit::kWideButtonSize);
  adDrawBtn_ = &kit::Button(
      row, "spin_ad", kit::Green, kit::Key("wheel_spin_ad"),
      [this, spin] {
        Analysis::Logger::Log("wheel_spin_btn", {{"spin_type", "ad"}});
        GameAdManager::Instance().ShowRewardedAd(
            WhileOpen(), "wheel_ad",
            {.onFinished = [spin] { spin(WheelDrawType::Ad); },
             .onBreak = [] { PrizeItemTool::Log("the wheel's ad broke off"); },
             .onShow = [](bool shown) { PrizeItemTool::Log(shown ? "the wheel's ad shows" : "no ad for the wheel"); },
             .onLoadingClose = [] { PrizeItemTool::Log("the wheel's ad wait was closed"); }});
      },
      kit::kWideButtonSize);
  static_cast<kit::TextButton*>(adDrawBtn_)->SetIcon("Kit/video");
  return row;
}

void WheelPanel::RefreshButtons() {
  // With no spins left both buttons keep the state they had.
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
  // CloseFace is asked only while idle; when it returns true, the panel stays open on its other
  // face.
  if (state_ != State::Idle || CloseFace()) return;
  Close();
  PopOperationManager::Instance().TryShow();
}
