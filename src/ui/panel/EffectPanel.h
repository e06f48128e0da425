#pragma once

#include "engine/anim/Tween.h"
#include "ui/panel/UIPanel.h"

/// The backdrop under a panel. There is one for each kind, handed from panel to panel by the UI manager.
class EffectPanel : public UIPanel {
 public:
  void ShowEffect(PanelEffect effect);
  PanelEffect Effect() const { return effect_; }
  /// The panel it lies under; null while it is being closed.
  UIPanel* Panel() const { return panel_.Get(); }
  /// Follows a panel that sorts by itself.
  void BindPanel(UIPanel* panel);
  /// Faded in whole, and not leaving: what lies below shows only faintly through it.
  bool IsWhole() const { return veil_ && veil_->Alpha() >= 1 && IsOpen() && !IsClosing(); }

  bool RecordHistory() const override { return false; }
  void LayoutPanel() override {}

 protected:
  void DoHideTween(PanelTween tween) override;
  void OnClose(const PanelData&) override;

 private:
  Node& BuildVeil();

  PanelEffect effect_ = PanelEffect::None;
  Weak<UIPanel> panel_;
  Weak<Node> veil_;
  Tween fade_;
};
