#pragma once

#include "ui/panel/UIPanel.h"

class ActivityData;
namespace kit {
class TextButton;
}
namespace engine {
class Label;
}

/// The weekend collection's start and close tips, offered by the home page's pop-up queue: the theme's scene, a line
/// and one button. The start tip leads into the panel; the back key does nothing on either.
class WeekendCollectTip : public UIPanel {
 public:
  static constexpr std::string_view WeekendActivityPopTipCountDown = "WeekendAcPopTipCountDown";

  /// What the tip is opened with. A close tip may come without its run, whose record has gone.
  struct Data {
    ActivityData* activity = nullptr;
    bool isStart = false;
  };

  float GetBottomHeight() const override { return 0; }
  /// Opens the panel of a run that is open; false otherwise.
  bool TryEnter();

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;
  void OnRefocus(const PanelData& data) override { PlayAnimatorShow(); }

 private:
  void OnInit(ActivityData* data, bool isStart);
  void InitSpine(ActivityData* data, bool isStart);
  void OnBtnStart();
  void OnBtnClose();

  kit::TextButton *btnStart = nullptr, *btnClose = nullptr;
  Node *spineParent = nullptr, *mTransScalePoint = nullptr, *mask = nullptr;
  engine::Label* textDes = nullptr;
  ActivityData* activityData = nullptr;
};
