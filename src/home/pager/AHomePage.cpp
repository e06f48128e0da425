/*
 * Runs a page's turn on the home screen: the will-show or will-hide hook switches the page's
 * input, then the tween hook raises its signals around the clip. One clip per side serves both
 * directions, so a page comes in along the path by which it would leave.
 */
#include "home/pager/AHomePage.h"

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "home/HomePage.h"
#include "services/device/Devices.h"

HomePage& AHomePage::Home() { return *GetInParents<HomePage>(); }

void AHomePage::TryShow(bool left2Right, bool withoutTween) {
  OnPageWillShow();
  OnPageDoShowTween(left2Right, withoutTween);
}

void AHomePage::TryHide(bool left2Right, bool withoutTween) {
  OnPageWillHide();
  OnPageDoHideTween(left2Right, withoutTween);
}

void AHomePage::OnPageDoShowTween(bool left2Right, bool withoutTween) {
  OnPageStartShow(pageType_);
  if (withoutTween) SetVisible(true);
  const char* name = left2Right ? "S2H_L" : "S2H_R";
  if (!HasClip(*this, name)) return OnPageShown(pageType_);
  const Tween clip = PlayClip(*this, name);
  const Seconds length = clip.Duration();
  // Starts in the clip's end pose and runs its time back to 0; at a share of 0.25 the clip stands
  // at a quarter of its length.
  clip.Goto(length);
  Tween::Number(this, 1, 0, length, [=](float share) { clip.Goto(length * share); })
      .SetEase(Ease::Linear)
      .OnComplete([this] { OnPageShown(pageType_); });
}

void AHomePage::OnPageDoHideTween(bool left2Right, bool withoutTween) {
  OnHomePageStartHide(pageType_);
  if (withoutTween) return SetVisible(false);
  const char* name = left2Right ? "S2H_R" : "S2H_L";
  const auto finish = [this, name] {
    if (HasClip(*this, name)) Get<Animator>()->Current(name).Rewind();
    SetVisible(false);
    OnPageHidden(pageType_);
  };
  if (!HasClip(*this, name)) return finish();
  PlayClip(*this, name, finish);
}

void AHomePage::AdjustPage() {
  const auto& area = Devices::GetRawSafeArea();
  const float scale = Screen::ScaleFactor();
  // The safe area is divided by the scale factor to get layout units: 88 at a scale of 2 gives 44.
  SetInsets({area.left / scale, area.right / scale, area.top / scale, area.bottom / scale});
}
