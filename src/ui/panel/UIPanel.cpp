/*
 * Gives panels their default click blocking, back key handling, safe-area layout and show and hide
 * motion. A show or hide takes one of three paths: a fade, the clips "show" and "hide", or a base
 * view's "anim_show" and "anim_hide". Each hide path ends in `OnHideEnd`, whose signal lets the
 * panel close, so a path that finds nothing to play still calls it, at once. Tweens and delays of
 * a visit belong to `WhileOpen`, since the same object is opened again later.
 */
#include "ui/panel/UIPanel.h"

#include "ads/GameAdManager.h"
#include "engine/Engine.h"
#include "engine/Timer.h"
#include "engine/anim/Animator.h"
#include "engine/widgets/Button.h"
#include "services/device/Devices.h"
#include "ui/panel/EffectPanel.h"
#include "ui/panel/UIManager.h"

namespace {

constexpr Seconds kFadeTime = 0.5s;
constexpr float kForbidSide = 4000;
/// A control faded below this is not there for the finger.
constexpr float kHardlySeen = 0.1f;

}  // namespace

void UIPanel::Close(PanelData data) { Word::UIManager::Instance().HidePanel(this, std::move(data)); }

Node& UIPanel::ForbidButton() {
  if (!forbidButton_)
    forbidButton_ = &Add("Button").Sized(kForbidSide, kForbidSide).SetHitTarget(true).SetActive(false);
  return *forbidButton_;
}

// Brought to the front at each call, as children added since the last one would otherwise lie
// above the sheet.
void UIPanel::DisableUIClick() { ForbidButton().SetActive(true).BringToFront(); }

void UIPanel::ResumeUIClick() { ForbidButton().SetActive(false); }

EffectPanel* UIPanel::GetEffectPanel() const { return static_cast<EffectPanel*>(effectPanel_.Get()); }

bool UIPanel::IsVeiledWhole() const {
  if (!IsOpen() || IsClosing() || !IsActive()) return false;
  if (const EffectPanel* backdrop = GetEffectPanel(); backdrop && backdrop->IsWhole()) return true;
  // The kit's veil, a child of the panel or of a part of it, such as a mask that fades in and out as one.
  const auto veiled = [](const Node& parent, float alpha, int depth, const auto& self) -> bool {
    for (int i = 0; i < parent.ChildCount(); ++i) {
      const Node& child = parent.Child(i);
      // Alpha multiplies down the tree: a full veil in a mask at 0.5 counts as 0.5, so it is not
      // whole yet. Depth 2 limits the search to children and grandchildren.
      const float seen = alpha * child.Alpha();
      if (!child.IsActive() || seen < 1) continue;
      if (child.Name() == "veil" || (depth > 1 && self(child, seen, depth - 1, self))) return true;
    }
    return false;
  };
  return veiled(*this, Alpha(), 2, veiled);
}

void UIPanel::OnEffectPanelShow(EffectPanel& effectPanel) { effectPanel_ = &effectPanel; }

bool UIPanel::AcceptNativeBackTrigger() { return !type_ || type_->BackRule().Kind != BackKey::PassedOn; }

void UIPanel::OnInvokeNativeBackTrigger() {
  if (!AcceptNativeBackTrigger() || (type_ && type_->BackRule().Kind == BackKey::Refused)) return;
  engine::Button* wayOut = WayOut();
  // Only a panel with no way out closes directly. One that is there but can't be tapped now uses
  // up the key without effect.
  if (!wayOut) return Close();
  if (CanTapNow(*wayOut)) wayOut->Click();
}

engine::Button* UIPanel::WayOut() const { return Find<engine::Button>("close"); }

bool UIPanel::CanTapNow(const engine::Button& control) const {
  if (!IsVisible() || IsClosing() || !control.IsInteractable()) return false;
  if (!control.IsActiveInHierarchy() || !control.IsWithin(*this)) return false;
  // Faded out along its parents, as a group that has not come in yet.
  float seen = 1;
  // Stops below the panel, so the panel's own fade-in doesn't count. Two groups at 0.3 give 0.09,
  // which is too faint.
  for (const Node* node = &control; node && node != this; node = node->Parent()) seen *= node->Alpha();
  return seen > kHardlySeen;
}

float UIPanel::GetBannerHeight() const { return Screen::Size().y / Screen::Size().x < 1.4 ? 100 : 150; }

float UIPanel::GetBottomHeight() const {
  // The raw inset is in screen pixels: 102 at a scale of 3 gives 34. With ads, the banner's height
  // replaces the inset and is not added to it.
  if (GameAdManager::IsNoAd()) return Devices::GetRawSafeArea().bottom / Screen::ScaleFactor();
  return GetBannerHeight();
}

void UIPanel::AdjustSafeArea() {
  const auto& area = Devices::GetRawSafeArea();
  const float scale = Screen::ScaleFactor();
  GetAdjustTarget().SetInsets({area.left / scale, area.right / scale, area.top / scale, GetBottomHeight()});
}

void UIPanel::AdjustUIAdaptation(Node& node) const {
  const Vec2 design = Screen::kDesignSize, screen = Screen::Size();
  if (design.y / design.x > screen.y / screen.x) node.SetScale(screen.y / design.y / Screen::ScaleFactor());
}

void UIPanel::DoShowTween(PanelTween tween) {
  // `None` still moves: it hands over to the clips. Every other value gives the same fade.
  if (tween == PanelTween::None) return PlayAnimatorShow();
  Tween::Sequence(WhileOpen()).Append(Tween::Fade(*this, 1, kFadeTime).From(0)).OnComplete([this] { OnShowEnd(); });
}

void UIPanel::DoHideTween(PanelTween tween) {
  if (tween == PanelTween::None) return PlayAnimatorHide();
  Tween::Sequence(WhileOpen()).Append(Tween::Fade(*this, 0, kFadeTime).From(1)).OnComplete([this] { OnHideEnd(); });
}

void UIPanel::PlayAnimatorShow() {
  if (!HasClip(*this, "show")) return OnShowEnd();
  PlayClip(*this, "show", [this] { OnShowEnd(); });
}

void UIPanel::PlayAnimatorHide() {
  if (!IsActive() || !HasClip(*this, "hide")) return OnHideAnimEnd();
  PlayClip(*this, "hide", [this] { OnHideAnimEnd(); });
}

void UIPanel::OnHideAnimEnd() {
  if (auto* callbacks = Get<PopupCloseCallBack>()) {
    // Owned by the component, not by `WhileOpen`, because the visit ends with the hide while this
    // delay may still be running.
    Timer::After(callbacks, callbacks->DelayTime, [callbacks] { callbacks->HideCallBack(); });
  }
  OnHideEnd();
}

void UIPanel::PlayViewAnimatorShow() {
  OnAnimUIViewShowStart();
  if (!HasClip(*this, "anim_show")) {
    Timer::After(WhileOpen(), ViewShowAutoAnimDelayTime(), [this] { SetAlpha(1); });
    return OnAnimUIViewShowEnd();
  }
  // Keeps the view unseen during the delay, until its clip starts.
  SetAlpha(0);
  Timer::After(WhileOpen(), ViewShowAnimDelayTime(), [this] {
    SetAlpha(1);
    // A hide may have begun during the delay; the show clip would then play over it, and its end
    // would unblock clicks and mark the view as shown.
    if (!closing_) PlayClip(*this, "anim_show", [this] { OnAnimUIViewShowEnd(); });
  });
}

void UIPanel::PlayViewAnimatorHide() {
  if (IsActive()) OnAnimUIViewHideStart();
  if (!IsActive() || !HasClip(*this, "anim_hide")) return OnAnimUIViewHideEnd();
  Timer::After(WhileOpen(), ViewHideAnimDelayTime(),
               [this] { PlayClip(*this, "anim_hide", [this] { OnAnimUIViewHideEnd(); }); });
}

void UIPanel::OnAnimUIViewShowEnd() {
  if (AutoResumeUIClickShowEnd()) ResumeUIClick();
  isShown_ = true;
}

void UIPanel::OnAnimUIViewHideStart() {
  DisableUIClick();
  isShown_ = false;
}

void UIPanel::OnAnimUIViewHideEnd() {
  // The sheet stays with the panel, so one left active would block the next visit.
  ResumeUIClick();
  OnHideEnd();
}

void PopupCloseCallBack::AddHideCallBack(OwnerRef owner, Action callback, Seconds delay) {
  if (!callback) return;
  // Adding with 1s and then 0.3s runs both callbacks after 0.3s.
  DelayTime = delay;
  HideCallBack.Add(std::move(owner), std::move(callback));
}
