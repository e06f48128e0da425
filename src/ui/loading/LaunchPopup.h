#pragma once

#include "ui/panel/TiledBgUI.h"

/// A pop-up that must be answered, and that rises above the launch screen while that shows.
class LaunchPopup : public TiledBgUI {
 protected:
  void OnOpen(const PanelData&) override;
};
