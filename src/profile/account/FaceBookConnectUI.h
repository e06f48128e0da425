#pragma once

#include "ui/panel/TiledBgUI.h"

/// Invites the player to sign in with Facebook: what the backup gives, and the coins of the first sign-in. Opened with
/// a list whose first text names where it was opened from, or with nothing.
class FaceBookConnectUI : public TiledBgUI {
 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  void OnLoginSuccess();

  std::string openSource_;
};
