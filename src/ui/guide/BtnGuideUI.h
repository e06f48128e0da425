#pragma once

#include "ui/panel/UIPanel.h"

class GuideGirl;

struct BtnGuideUIArgs {
  /// Owns the three callbacks.
  OwnerRef owner;
  /// What the arrow points at, in the world.
  std::function<Vec2()> getArrowPos;
  /// Up, down or left as a unit vector; anything else points right.
  Vec2 arrowDir;
  /// Of the dimming.
  float alpha = 1;
  bool showText = true;
  Vec2 textPos;
  std::string textKey;
  bool showBtn = true;
  Vec2 btnPos;
  Action onBtn;
  /// Makes the whole background tappable.
  bool showBgBtn = false;
  Action onBgBtn;
  /// What the back key and a tap on the dimming beside the buttons do: the guide is left for later. Without it they
  /// do what the background does, if it is tappable, or else the button.
  Action onLeave;
};

/// Dims the screen and points an arrow at a button, which the caller lifts above it. It is opened with a
/// `BtnGuideUIArgs`, and closed by the caller.
class BtnGuideUI : public UIPanel {
 public:
  void OnInvokeNativeBackTrigger() override { Leave(); }
  float GetBottomHeight() const override { return 0; }

 private:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void InitView();
  void MoveArrow();
  void OnBtn();
  void Leave();
  /// Closes by itself when the caller has gone, who otherwise would.
  void Answer(Action callback);

  Node *bg_ = nullptr, *content_ = nullptr, *arrow_ = nullptr, *bgBtn_ = nullptr, *btn_ = nullptr;
  GuideGirl* textBg_ = nullptr;
  BtnGuideUIArgs args_;
};
