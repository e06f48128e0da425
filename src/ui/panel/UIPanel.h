#pragma once

#include "core/EventCenter.h"
#include "engine/scene/Node.h"
#include "ui/panel/PanelSetting.h"

class EffectPanel;
namespace Word {
class UIManager;
}
namespace engine {
class Button;
}

/// What the opener or closer of a panel hands it: any copyable value, or nothing.
using PanelData = EventParam;

/// Base of every screen and pop-up; only `Word::UIManager` opens and closes one. It fills its layer, less the room for
/// the banner. `Build` runs once; a closed panel is kept and opened again, so `OnOpen` sets all that varies, and
/// callbacks of one visit belong to `WhileOpen`.
///
/// A panel with clips named "show" and "hide" (`kit::Dialog` adds them) plays them as it opens and closes, and takes no
/// taps meanwhile.
class UIPanel : public Node {
 public:
  const PanelType& Type() const { return *type_; }
  /// The setting it was last opened with.
  const PanelSetting& Setting() const { return setting_; }
  std::string PanelName() const { return type_->Name + setting_.VersionCode; }
  /// From the open until the hide has ended.
  bool IsOpen() const { return serialId_ != 0; }
  bool IsClosing() const { return closing_; }
  /// Open, and not covered by a panel that pauses it.
  bool IsVisible() const { return IsOpen() && IsActive(); }
  /// An owner for listeners, timers and tweens that should end when the panel closes.
  const Owner* WhileOpen() const { return &visit_; }
  void Close(PanelData data = {});

  void DisableUIClick();
  void ResumeUIClick();
  bool IsCanClickUI() const { return !forbidButton_ || !forbidButton_->IsActive(); }
  /// The invisible sheet that swallows touches while clicks are blocked.
  Node& ForbidButton();

  /// The backdrop under this panel, if it has one.
  EffectPanel* GetEffectPanel() const;
  /// Open and not leaving, with its backdrop's veil or a veil of its own among its children or theirs (`kit::Veil`)
  /// faded in whole: what lies below shows only faintly through it.
  bool IsVeiledWhole() const;
  /// False passes the back key on to the layers below. By default it follows the rule of the panel's class
  /// (`PANEL_BACK_KEY`): false only where that passes the key on. An override adds what holds for a while, such as
  /// an animation that takes no taps.
  virtual bool AcceptNativeBackTrigger();
  /// By the rule of the panel's class: where it leads out, the key does what the panel's way out does, as a tap on it
  /// would (nothing while that is hidden or greyed; it does not wait for the panel's entrance, as a tap does), and a
  /// panel without a way out closes; where the rule refuses it, nothing.
  virtual void OnInvokeNativeBackTrigger();
  /// The control that leads out of the panel, whose tap the back key stands for: by default the kit's cross, named
  /// "close". Null when there is none.
  virtual engine::Button* WayOut() const;
  /// The control is there for the finger: shown, not faded out and interactable, in a panel that is open and on show.
  bool CanTapNow(const engine::Button& control) const;
  virtual bool ForbidBanner() const { return false; }
  /// A full-screen view: opening one closes the others, unless it is a new base view.
  virtual bool IsBaseUI() const { return false; }
  virtual bool IsNewBaseUI() const { return false; }
  virtual bool RecordHistory() const { return true; }
  /// From the end of the view's show animation to the start of its hide.
  bool BIsShown() const { return isShown_; }

  /// Keeps the safe area and the banner's room clear. Runs at every open; call it again when the banner goes.
  virtual void LayoutPanel() { AdjustSafeArea(); }
  virtual float GetBottomHeight() const;
  virtual float GetBannerHeight() const;

  /// Each is run once, and emptied, when the show or the hide ends.
  Signal<> ShowAnimFinishedCallBack, HideAnimFinishedCallBack;

 protected:
  /// After `OnEnable`.
  virtual void OnOpen(const PanelData& data) {}
  /// After `OnDisable`.
  virtual void OnClose(const PanelData& data) {}
  /// Shown again while visible.
  virtual void OnOpenAgain() {}
  /// Shown again while covered.
  virtual void OnRefocus(const PanelData& data) {}
  virtual void OnPause() {}
  virtual void OnResume() {}
  virtual void OnEffectPanelShow(EffectPanel& effectPanel);
  virtual void OnEffectPanelHide(EffectPanel& effectPanel) {}

  /// An override must end with `OnShowEnd`.
  virtual void DoShowTween(PanelTween tween);
  /// An override must end with `OnHideEnd`, `OnHideAnimEnd` or `OnAnimUIViewHideEnd`: only then does the panel close.
  virtual void DoHideTween(PanelTween tween);
  void OnShowEnd() { ShowAnimFinishedCallBack.CallAndClear(); }
  void OnHideEnd() { HideAnimFinishedCallBack.CallAndClear(); }
  /// Plays the clip "show", if there is one, and then `OnShowEnd`.
  void PlayAnimatorShow();
  /// Plays the clip "hide", if there is one and the panel is active, and then `OnHideAnimEnd`.
  void PlayAnimatorHide();
  void OnHideAnimEnd();

  // Base views animate through the clips "anim_show" and "anim_hide", whose ends call the two `End` hooks.
  void PlayViewAnimatorShow();
  void PlayViewAnimatorHide();
  virtual void OnAnimUIViewShowStart() {}
  virtual void OnAnimUIViewShowEnd();
  virtual void OnAnimUIViewHideStart();
  virtual void OnAnimUIViewHideEnd();
  virtual bool AutoResumeUIClickShowEnd() const { return true; }
  virtual Seconds ViewShowAnimDelayTime() const { return 0s; }
  virtual Seconds ViewShowAutoAnimDelayTime() const { return 0.25s; }
  virtual Seconds ViewHideAnimDelayTime() const { return 0s; }
  void SetBIsShown(bool shown) { isShown_ = shown; }

  virtual Node& GetAdjustTarget() { return *this; }
  virtual void AdjustSafeArea();
  /// Shrinks a design-height layout on a screen wider than the design. Our canvas never is lower than the design, so
  /// this leaves the scale at 1; it is the place to change should that rule change.
  void AdjustUIAdaptation(Node& node) const;

 private:
  friend class Word::UIManager;

  const PanelType* type_ = nullptr;
  PanelSetting setting_;
  /// Of this visit, never reused; 0 while closed.
  int serialId_ = 0;
  bool tracked_ = false, closing_ = false, paused_ = true, isShown_ = false;
  Owner visit_;
  Node* forbidButton_ = nullptr;
  Weak<Node> effectPanel_;
};

/// On a pop-up: runs callbacks a while after its hide animation.
class PopupCloseCallBack : public Component {
 public:
  /// The last delay given counts for all callbacks.
  void AddHideCallBack(OwnerRef owner, Action callback, Seconds delay);
  void Clear() { HideCallBack.Clear(); }

  Seconds DelayTime{};
  Signal<> HideCallBack;
};
