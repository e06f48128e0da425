#pragma once

#include "economy/bag/GiftRewardItem.h"
#include "ui/panel/UIPanel.h"

class BoxFlight;
class GiftBox;

/// At the end of a level group: takes the postcard's box off the progress bar, lets it hop until it is tapped, and
/// hands it to `GiftOpenPop` with the card and its rewards, which are granted already.
class GameWinBoxFlyPop : public UIPanel {
 public:
  /// Flies a copy of the box, which holds `rewards`.
  void PrepareFlyBox(const GiftBox& showBox, std::vector<IGiftRewardItem> rewards);

  bool ForbidBanner() const override { return true; }
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;

 private:
  void OnLanded();
  void OnOpenClicked();
  void HandOver();

  Node* veil_ = nullptr;
  BoxFlight* flight_ = nullptr;
  std::vector<IGiftRewardItem> rewards_;
  bool clickedOpen_ = false;
};
