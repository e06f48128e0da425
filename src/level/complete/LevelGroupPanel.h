#pragma once

#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "ui/panel/UIPanel.h"

/// The title card of the level group that the player has just reached. After a moment it starts the next level.
class LevelGroupPanel : public UIPanel {
 public:
  bool IsBaseUI() const override { return true; }
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnResume() override;
  void DoShowTween(PanelTween) override { OnShowEnd(); }
  void DoHideTween(PanelTween) override { PlayViewAnimatorHide(); }

 private:
  void UpdateGroupInfo();
  void OnComplete();

  Image* flag_ = nullptr;
  Label *cityName_ = nullptr, *levelGroup_ = nullptr;
};
