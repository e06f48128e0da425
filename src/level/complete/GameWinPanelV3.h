#pragma once

#include <array>

#include "engine/anim/Tween.h"
#include "level/complete/GameWinTweenFlowController.h"
#include "ui/panel/UIPanel.h"

class EffectColorful;
namespace engine {
class Label;
}
namespace kit {
class Postcard;
class TextButton;
}  // namespace kit

/// Celebrates a normal level and leads on: to the next level or home or, at the end of a level group, through the
/// postcard's gift box. It grants nothing: the win has done that. The features add their parts (`WinScreenHooks`).
class GameWinPanelV3 : public UIPanel {
 public:
  /// The level just won finished its group, or the whole journey.
  static bool IsLevelGroup();

  bool IsBaseUI() const override { return true; }
  /// The key goes on as the next button does, once that is shown; until then, and at the end of a level group, whose
  /// gift leads on, it waits.
  engine::Button* WayOut() const override;

 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;
  void OnDisable() override;
  void DoHideTween(PanelTween) override { PlayViewAnimatorHide(); }
  void AdjustSafeArea() override;
  void Update() override;

 private:
  Node& BuildTitle();
  Node& BuildLight();
  Node& BuildNext();
  void FillView();
  void PlaySpine();
  void OnBoxFlight();
  void OnClickNext();
  void ChangeScene();
  /// Adds the features' parts of a place to its node, at its point.
  void BuildParts(WinPlace place, Node& node, Vec2 point);

  Node *content_ = nullptr, *coins_ = nullptr, *spineCon_ = nullptr;
  std::vector<GameWinTweenFlowController::Part> parts_;
  Label *levelText_ = nullptr, *crownText_ = nullptr;
  kit::Postcard* postcard_ = nullptr;
  kit::TextButton* btnNext_ = nullptr;
  EffectColorful* celebration_ = nullptr;
  /// The light's sunburst and glints.
  std::array<Node*, 2> lightsInMotion_{};
  /// The postcard's hover and the next button's breath.
  std::array<Tween, 2> breaths_{};
  /// The title's paper while it falls.
  Weak<Node> confetti_;
  GameWinTweenFlowController* tweenFlowController_ = nullptr;
  bool canClick_ = true;
  /// A pop-up's veil lies over the screen.
  bool veiled_ = false;
};
