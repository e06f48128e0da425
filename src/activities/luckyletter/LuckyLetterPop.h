#pragma once

#include "ui/panel/UIPanel.h"

namespace engine {
class Label;
}

/// Announces a lucky-letter window on the home page, once a window.
class LuckyLetterPop : public UIPanel {
 public:
  bool AcceptNativeBackTrigger() override { return false; }
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnRefocus(const PanelData&) override { PlayAnimatorShow(); }

 private:
  void OnGo();

  Node* point_ = nullptr;
};

/// The time left of a lucky-letter window, on the home page's level button.
class ActivityCountDown : public Node {
 public:
  void RefreshLuckyLetter();

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  void StartCountDown();
  void WriteText();

  Node* node_ = nullptr;
  engine::Label* text_ = nullptr;
  int leftTime_ = 0;
};
