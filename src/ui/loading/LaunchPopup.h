#pragma once

#include "ui/panel/TiledBgUI.h"

/// A pop-up that must be answered, and that rises above the launch screen while that shows.
class LaunchPopup : public TiledBgUI {
 public:
  /// The back key does not close it, nor does it reach the screens below.
  void OnInvokeNativeBackTrigger() override {}

 protected:
  void OnOpen(const PanelData&) override;
};
