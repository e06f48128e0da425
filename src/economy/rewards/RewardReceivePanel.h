#pragma once

#include "config/tables/Hint.h"
#include "economy/counters/ShopBtnBase.h"
#include "ui/panel/UIPanel.h"

class HintDisplay;
class ShopBtnGroup;

namespace engine {
class Button;
class Label;
}  // namespace engine

/// Shows rewards under a title, and flies their coins into the counter when they are claimed. It grants nothing.
///
/// Open it with a `std::vector<Hint>` for rewards that are granted already; or with nothing, and then call `Init`, for
/// ones that the caller grants afterwards. Without rewards it closes in the next frame. However it closes, both
/// callbacks run.
class RewardReceivePanel : public UIPanel {
 public:
  /// `initCallBack` may add a look of the caller's own to the node it is given, for this visit.
  void Init(const std::vector<Hint>& rewards, Seconds delayShowTime = {},
            const std::function<void(Node& effectContent)>& initCallBack = {});
  void Init(const std::vector<RewardItem>& rewards, Seconds delayShowTime = {},
            const std::function<void(Node& effectContent)>& initCallBack = {});

  RewardReceivePanel& SetTitleKey(std::string translateId);
  /// Rays behind the rewards.
  RewardReceivePanel& SetEffectBg(bool show);
  /// Runs first as the panel goes, and the close action after it.
  RewardReceivePanel& SetAppendClickCallBack(OwnerRef owner, Action callback);
  RewardReceivePanel& SetCloseAction(OwnerRef owner, Action callback);

  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData&) override;

 private:
  void AddClips();
  void LayOutRewards(const std::vector<Hint>& rewards, bool granted, Seconds delayShowTime);
  void OnClaimClick();
  void Complete();

  Node *content_ = nullptr, *ribbon_ = nullptr, *effectBg_ = nullptr, *effectContent_ = nullptr;
  Node *rewardContainer_ = nullptr, *effectParent_ = nullptr;
  Button* btnClaim_ = nullptr;
  ShopBtnGroup* shopBtnGroup_ = nullptr;
  Signal<> appendCallBack_, onClose_;
  /// Rewards granted already reach the screen's counters when they land.
  HeldRewards held_;
  int coinNum_ = 0;
  bool needAddCoin_ = false;
};

/// Shows rewards that an activity has handed out by itself. Until its claim they wait in the activity's list, which
/// every counter leaves out; from the claim the screen's own counters hold them back until its button has flown them
/// in, as the panel of claimed rewards does; then it closes.
class CompensationRewardPanel : public UIPanel {
 public:
  CompensationRewardPanel& SetTitle(std::string translateId);
  CompensationRewardPanel& SetDescription(std::string translateId);
  CompensationRewardPanel& SetDescriptionEnable(bool show);
  /// With none, it closes.
  CompensationRewardPanel& SetRewards(const std::vector<Hint>& rewards);
  CompensationRewardPanel& SetCloseAction(OwnerRef owner, Action callback);
  /// Runs at the claim, when the player has seen the rewards; a close without it, as when a screen takes over first,
  /// does not run it.
  CompensationRewardPanel& SetClaimAction(OwnerRef owner, Action callback);

  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;
  void OnClose(const PanelData&) override {
    held_.LetGoAll();
    onClose_.CallAndClear();
  }

 private:
  void OnClaimClick();

  Label* description_ = nullptr;
  Node *rewardContainer_ = nullptr, *effectParent_ = nullptr;
  Button* btnClaim_ = nullptr;
  ShopBtnGroup* shopBtnGroup_ = nullptr;
  std::vector<HintDisplay*> hintDisplays_;
  Signal<> onClose_, onClaim_;
  std::vector<Hint> rewards_;
  /// Granted by the activity, they reach the screen's counters when they land.
  HeldRewards held_;
  int coinNum_ = 0;
};
