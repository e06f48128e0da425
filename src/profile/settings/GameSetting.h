#pragma once

#include "ui/panel/TiledBgUI.h"

/// The settings inside a level: music and sound, and the ways home, to support and back to the level.
class GameSetting : public TiledBgUI {
 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;

 private:
  void OnHomeClick();
};
