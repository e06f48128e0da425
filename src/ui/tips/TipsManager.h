#pragma once

#include "core/Singleton.h"
#include "engine/widgets/Label.h"
#include "ui/panel/UIPanel.h"

/// The toast: a short message under the top of the screen. One that is asked for while another shows is dropped.
class TipsManager : public Singleton<TipsManager> {
 public:
  /// `tipContent` is a finished text.
  void ShowTip(const std::string& tipContent);
  static void ShowTipByTransId(std::string_view translateId);
  void HideTip();
};

/// The toast's panel.
class TipsPanel : public UIPanel {
 public:
  void ShowTip(const std::string& tipContent);
  void HideTip() { Close(); }

 protected:
  void Build() override;
  void OnClose(const PanelData&) override;

 private:
  Node* content_ = nullptr;
  Label* text_ = nullptr;
  bool animPlaying_ = false;
};
