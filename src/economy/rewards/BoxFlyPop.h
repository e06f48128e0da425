#pragma once

#include "config/tables/Hint.h"
#include "engine/Audio.h"
#include "ui/panel/UIPanel.h"

class BoxFlight;
class GiftBox;

/// Flies a screen's gift box to the middle and, at a tap, draws its rewards and hands it to `GiftOpenPop`.
///
///     UI().ShowPanel<BoxFlyPop>()->LoadBox(this, box, giftId, [](const auto& rewards) { /* grant them */ });
class BoxFlyPop : public UIPanel {
 public:
  using GiftCollect = std::function<void(const std::vector<Hint>& rewards)>;
  /// Whether the pop-up of the rewards came up after the box was opened.
  using RewardsShown = std::function<void(bool shown)>;

  /// Without a box, or for gift -1, the pop-up stays empty. Closing it before the tap draws nothing.
  void LoadBox(OwnerRef owner, const GiftBox* box, int giftId, GiftCollect onGiftCollect,
               RewardsShown onRewardsShown = {});

  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override { particleSound_.Stop(); }
  void OnRefocus(const PanelData&) override { PlayAnimatorShow(); }

 private:
  void OnLanded();
  void OnOpenClicked();
  void TryShowRewardsPop(const std::vector<Hint>& rewards);

  BoxFlight* flight_ = nullptr;
  Node* closeBtn_ = nullptr;
  Playback particleSound_;
  Signal<const std::vector<Hint>&> onGiftCollect_;
  Signal<bool> onRewardsShown_;
  int curGiftId_ = -1;
  bool canClick_ = true;
};

/// The same for the boxes of the daily calendar.
class DailyBoxFlyPop : public BoxFlyPop {};

/// The same flight inside another screen, for rewards that are granted already. The box starts at this node's centre,
/// and it fills its parent.
class OpenGiftEffect : public Node {
 public:
  /// `onComplete` runs when `GiftOpenPop` has closed.
  void Play(OwnerRef owner, std::vector<Hint> rewards, Action onComplete);

 protected:
  void Build() override;
  void OnEnable() override { blackMask_->SetActive(false); }

 private:
  void ShowRewards();

  Node* blackMask_ = nullptr;
  GiftBox* giftTemplate_ = nullptr;
  BoxFlight* flight_ = nullptr;
  std::vector<Hint> rewards_;
  Signal<> onComplete_;
};
