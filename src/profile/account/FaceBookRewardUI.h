#pragma once

#include "ui/panel/TiledBgUI.h"

/// Shows the coins of the first Facebook sign-in, which are in the bag already.
class FaceBookRewardUI : public TiledBgUI {
 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;
};
