#pragma once

#include "ui/panel/UIPanel.h"

/// Base of the framed pop-ups that sit in the middle of the whole screen, taking no notice of the banner.
class TiledBgUI : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }

 protected:
  void OnRefocus(const PanelData&) override { PlayAnimatorShow(); }
};
