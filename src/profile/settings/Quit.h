#pragma once

#include "ui/panel/TiledBgUI.h"

/// Asks whether to leave the game, when the back key reaches the home page.
class Quit : public TiledBgUI {
 protected:
  void Build() override;

 private:
  void OnYesClick();
};
