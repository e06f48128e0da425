#pragma once

#include "economy/rewards/RewardArrivals.h"
#include "ui/panel/UIPanel.h"

namespace engine {
class Image;
class Label;
class Particles;
}  // namespace engine

/// Announces a lucky-letter window on the home page, once a window.
class LuckyLetterPop : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnRefocus(const PanelData&) override { PlayAnimatorShow(); }

 private:
  void OnGo();

  Node* point_ = nullptr;
};

/// The time left of a lucky-letter window, on the level button of the home page and of the decoration screen. It is
/// also where other screens fly their reward boxes to.
class ActivityCountDown : public Node {
 public:
  /// Where a reward box lands: the countdown on the home page, and the one on any other screen.
  static inline Weak<Node>& homeAnimTransform = RewardLanding::homeAnimTransform;
  static inline Weak<Node>& animTransform = RewardLanding::animTransform;

  void RefreshLuckyLetter();

 protected:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartCountDown();
  void WriteText();
  void PlaySplash();
  void FlyIcon(Vec2 from);

  Node* node_ = nullptr;
  engine::Particles* goFx_ = nullptr;
  engine::Label* text_ = nullptr;
  Weak<engine::Image> goIcon_;
  int leftTime_ = 0;
};
