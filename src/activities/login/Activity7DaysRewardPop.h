#pragma once

#include <set>
#include <string>
#include <vector>

#include "ui/panel/UIPanel.h"

class Ac7DaysItem;
class Activity7DayRewardManager;
namespace kit {
class TextButton;
}
namespace engine {
class Label;
}

/// The seven-day login: a tile for each day, and one button that claims every day that can be claimed. From the
/// home page's pop-up queue it claims by itself after a moment.
class Activity7DaysRewardPop : public UIPanel {
 public:
  /// Claims after `delayTimeToAutoRewards`, unless the panel has gone.
  void AutoGetRewards();
  void TryClaimRewards();

  float GetBottomHeight() const override { return 0; }

  Seconds delayTimeCaidai = 0.2s, delayTimeDaGou = 0.3s, delayTimeToAutoRewards = 1s;

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;
  void OnRefocus(const PanelData& data) override;

 private:
  void BuildTiles();
  void CreateTile(const std::string& path, int index, bool isLast);
  void RefreshDays();
  void OnRewardPanelClosed();
  void OnChangeDay();
  void OnClickClaim();
  void OnClickClose();
  void SetBtnShow(bool force);
  void AddClaimableTiles();

  Activity7DayRewardManager* manager_ = nullptr;
  Node *itemParent_ = nullptr, *rows_[2] = {}, *btnBgBlack_ = nullptr, *spineCaidai_ = nullptr;
  Node* mTransScalePoint = nullptr;
  kit::TextButton* btnClaim_ = nullptr;
  engine::Label* days_ = nullptr;
  std::vector<Ac7DaysItem*> acItemList_, rewardAcItemList_;
  /// Templates already loaded, by address.
  std::set<std::string> itemRes_;
  Owner visit_;
};
