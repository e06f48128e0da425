#pragma once

#include "activities/core/WinScreenHooks.h"
#include "economy/bag/GiftRewardItem.h"
#include "engine/anim/Tween.h"
#include "ui/panel/UIPanel.h"

class GiftBox;
class HintDisplay;
class PackedHintDisplay;
class ShopBtnGroup;

/// Opens a gift box that has flown in and shows its rewards, which are granted already, one for each tap. After opening
/// it, give it the box and then the rewards. The features show their own rewards (`WinScreenHooks::GiftRewards`).
class GiftOpenPop : public UIPanel {
 public:
  /// Takes the box over, where it stands, and destroys it at the close. Null is ignored.
  void SetGift(GiftBox* box);
  /// Starts the show.
  void SetRewards(const std::vector<Hint>& rewards);
  void SetRewards(std::vector<IGiftRewardItem> rewards);

  /// The pop-up lingers for `closeDelay` after its last reward, and calls back when it has closed.
  void SetCloseAction(OwnerRef owner, Action onClose, Seconds closeDelay);
  /// A reward that leads on (a postcard) is then collected without a tap.
  void SetAutoCollect() { autoCollect_ = true; }
  void SetCoinShow(int count);
  /// Darkens the screen at once, for a caller that opens it without a backdrop.
  void ShowVeil() { veil_->SetActive(true); }

  bool ForbidBanner() const override { return true; }
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData&) override;
  void OnClose(const PanelData&) override;

 private:
  void BuildDisplays();
  void InitCurrencyView();
  void RefreshLeftNum();
  /// Fills the display that suits the next reward and makes it the target.
  void ShowRewardsAndPlusIndex();
  void ShowSingleReward(Hint hint);
  /// In the display of the feature whose reward it is; false when it is none's.
  bool ShowFeatureReward(const Hint& hint);
  /// The target's own animation once it is out, a feature's. Calls back at its end.
  void PlayTargetShow(Action onEnd);
  /// The target's way out of the box, from a point of the world.
  Tween BringOutTarget(Vec2 from, Seconds delay);
  void StartShow();
  void PlayNextRewardShow();
  void BeginShowAnimation();
  void EndShowAnimation(bool withTapText);

  void OnTapBtnClicked();
  /// Flies the currency of the reward on show. False, without calling back, when it has none.
  bool TryPlyCoinFlyEffect(Action onLanded);
  void TryAutoCollect();
  /// Of a single reward that a feature's display leads on from.
  bool LeadsOn(const IGiftRewardItem& reward) const;
  bool IsShowingLeadOn() const;
  void CloseSelf();

  Node *veil_ = nullptr, *halo_ = nullptr, *boxContainer_ = nullptr, *displays_ = nullptr, *tapText_ = nullptr;
  Node *closeBtn_ = nullptr, *flyContainer_ = nullptr;
  ShopBtnGroup* buttonGroup_ = nullptr;

  // Made anew for each visit.
  HintDisplay* hintDisplay_ = nullptr;
  PackedHintDisplay* packedHintDisplay_ = nullptr;
  std::vector<std::unique_ptr<GiftRewardShow>> shows_;
  Node* target_ = nullptr;
  /// The feature's display that the target is, if any.
  GiftRewardShow* targetShow_ = nullptr;
  Weak<GiftBox> box_;
  Weak<Node> leftCount_;

  std::vector<IGiftRewardItem> rewards_;
  /// Of the next reward to show.
  size_t showingIndex_ = 0;
  /// Empty for a pack.
  std::optional<Hint> curHint_;
  /// The coins or diamonds that the reward on show will fly.
  int showingCoinReward_ = 0;
  bool showing_ = false, coinFlying_ = false, autoCollect_ = false;
  Tween tapTextFade_;
  Seconds closeDelay_{};
  Signal<> onClose_;
};
