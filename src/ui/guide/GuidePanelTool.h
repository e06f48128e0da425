#pragma once

#include "ui/UITools.h"
#include "ui/guide/GuideParts.h"
#include "ui/panel/UIPanel.h"

/// The overlay's tip box and its arrow, set up by chained calls. Each call shows the part that it is about.
class GuidePanelTipWithArrow : public Node {
 public:
  /// The way the arrow points.
  enum class ArrowDirection { Top = 0, Bot = 1, Left = 2, Right = 3 };

  GuidePanelTipWithArrow& SetArrowTarget(Node& target, ArrowDirection arrowDirection);
  GuidePanelTipWithArrow& SetArrowOffset(float x, float y);
  GuidePanelTipWithArrow& SetTipPanelPosition(float x, float y);
  GuidePanelTipWithArrow& SetTipPanelLanguageKey(const std::string& key);
  GuidePanelTipWithArrow& SetGotButtonLanguageKey(const std::string& key);
  GuidePanelTipWithArrow& SetGotButtonVisibleAndCallBack(bool visible, OwnerRef owner = {}, Action callBack = {});
  /// Hides it all and forgets what was set.
  void Reset();

 private:
  void Build() override;
  void UpdateLayout() override { PlaceArrow(); }
  GuidePanelTipWithArrow& Shown();
  void PlaceArrow();

  Node* arrow_ = nullptr;
  GuideGirl* tipPanel_ = nullptr;
  Weak<Node> arrowTarget_;
  Vec2 arrowOffset_;
  ArrowDirection arrowDirection_ = ArrowDirection::Top;
};

struct GuideOptions {
  /// Cut out as well, and touchable exactly when the target is.
  std::vector<Node*> subTargets;
  /// Owns `clickCallBack`.
  OwnerRef owner;
  /// Receives the layer above the veil. What it adds there lasts as long as the guide.
  std::function<void(Node& elementLayer)> onShowCallBack;
  Action clickCallBack;
  bool needHand = true, needHandAni = true;
  /// Where the hand points, if not at the target.
  Node* handTrans = nullptr;
  /// Also cuts out everything under the target.
  bool targetDeepMask = false;
  /// A plain tip, shown when both are given.
  std::string textKey;
  Node* tipTrans = nullptr;
  /// Offers a button that dismisses the guide.
  bool weakGuide = false;
  /// The way out of a guide that only tells: a tap anywhere on the veil, or the back key, runs it. It takes the taps
  /// of cut-outs too, so it is for guides without a target.
  Action onDismiss;
  /// A guide with a target is left for later by a tap on the veil beside it, or the back key: it fades out without
  /// its `clickCallBack`, and then this runs while `owner` lives (a guide that is a pop-up of the queue goes on with
  /// the queue).
  Action onLeave;
};

/// Darkens all but one control, and closes when that is tapped, or is left by a tap beside it or the back key. Guides
/// never stack: a new one replaces the last.
///
///     UI().ShowPanel<GuidePanelTool>()->Guide(&button, {.owner = this, .clickCallBack = [this] { OnGuided(); }});
class GuidePanelTool : public UIPanel {
 public:
  /// True when the target is a button, which taps then reach. Otherwise it is for the caller to close the guide.
  bool Guide(Node* target, const GuideOptions& options = {});
  /// For this visit nothing is darkened.
  GuidePanelTool& SetMaskInvisible();
  /// A tap runs the callback at once instead of after the fade. Call it after `Guide`.
  GuidePanelTool& SetGuideCloseWithoutTween();
  void TryInvokeCallBack() { callBack_.CallAndClear(); }
  /// Plays "hide" without closing, and takes no more taps.
  void FadeOut(Action onHidden);

  bool IsGuiding() const { return isGuide_; }
  GuidePanelTipWithArrow& TipWithArrow() const { return *guideTipPanel_; }

  /// While it stands aside, the back key is for the panel over its control.
  bool AcceptNativeBackTrigger() override { return !yielded_; }
  void OnInvokeNativeBackTrigger() override { Dismiss(); }
  float GetBottomHeight() const override { return 0; }

 private:
  /// An animated target without a shape to cut out is lent to the element layer instead.
  using SpineGuideUnit = TransformParentExchanger;

  void Build() override;
  void OnOpen(const PanelData&) override;
  void OnRefocus(const PanelData&) override { PlayAnimatorShow(); }
  void OnDisable() override { Reset(); }
  void Update() override;
  void Reset();
  void Reveal(Node& target, bool deep, bool passesTouches);
  void OnClickButton();
  void Dismiss();
  void Leave(Action onLeave);
  bool IsTargetOutOfReach() const;

  Node *content_ = nullptr, *elementParent_ = nullptr, *weakGuideBtn_ = nullptr, *dismissButton_ = nullptr;
  GuideVeil* maskBackground_ = nullptr;
  GuideHand* hand_ = nullptr;
  GuideGirl* tipText_ = nullptr;
  GuidePanelTipWithArrow* guideTipPanel_ = nullptr;
  std::optional<SpineGuideUnit> borrowed_;

  /// Owns what belongs to the current guide.
  Owner guide_;
  Signal<> callBack_;
  Action dismiss_;
  bool isGuide_ = false, guideCloseWithoutTween_ = false, fadingOut_ = false;
  /// The guided control, while a guide has one; a guide lets go of it once it has been gone a while.
  Weak<Node> target_;
  bool hasTarget_ = false;
  int framesWithoutTarget_ = 0;
  /// The screen that holds the guided control.
  Weak<UIPanel> targetPanel_;
  /// The control cannot be tapped: the guide is hidden and lets taps through until it can.
  bool yielded_ = false;
};

/// A simpler overlay that is no panel: it lifts what it shows above its background instead of cutting holes.
class GuideTool : public Node {
 public:
  /// Null until `UINodes` has built it.
  static GuideTool* Instance();

  /// Without a button, a tap anywhere counts. `callBack` follows the tap; the tool stays until `EndGuide`.
  void StartGuide(Button* button, OwnerRef owner, Action callBack, const std::vector<Node*>& objects, bool showBg,
                  bool showHand);
  void EndGuide() { SetActive(false); }
  void CallBack() { callBack_(); }

 private:
  static constexpr int kLiftedOrder = 3000;

  void Build() override;
  void OnDisable() override { Reset(); }
  void Reset();

  Node* bg_ = nullptr;
  GuideHand* hand_ = nullptr;
  Button* screenButton_ = nullptr;
  std::vector<Weak<Node>> objects_;
  Owner guide_;
  Signal<> callBack_;
};
