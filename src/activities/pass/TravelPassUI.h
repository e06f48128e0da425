#pragma once

#include <vector>

#include "activities/core/ActivityViewManager.h"
#include "activities/pass/TravelPassManager.h"
#include "core/Prelude.h"
#include "engine/scene/Node.h"
#include "engine/widgets/RecyclingList.h"
#include "ui/panel/UIPanel.h"

class ActivityData;
class ActivityDetail;
class MoveByPath;
class TravelPassUI;
namespace engine {
class Button;
class Image;
class Label;
class Shape;
}  // namespace engine
namespace kit {
class Bar;
class TextButton;
}  // namespace kit

/// Where the claim animation puts each of `count` rewards along its row, from the container's centre: rows of at most
/// `rowMax` (the first) and `rowMax - 1` (each later one), walked to and fro like a snake.
std::vector<float> TravelPassGetAnimationXs(int count, int rowMax, float width, float offsetX, float pivotX = 0.5f);

/// One reward of a stage, free or paid. Its look follows the detail's status and how far the reveal has got.
class TravelPassVisual : public Node {
 public:
  explicit TravelPassVisual(bool isFree);

  void Setup(ActivityDetail& detail, TravelPassUI& ui, int stageId, bool isFree);
  /// `needPlayTween` plays the claim effect's entrance; after a purchase only a paid cell plays it.
  void RefreshState(bool needPlayTween = false, bool isPurchaseTrigger = false);
  void PlayUnlockAnim();
  /// Claims the reward when it is ready, else explains what it waits for.
  void OnBtn();
  Node& BtnTransform() const;
  bool IsFree() const { return isFree_; }

 private:
  void RefreshVisual();
  void RefreshReward();
  void ResetState();
  void PlayFlowLightAnim();
  void TryShowGuide();
  void ShowTextTip(std::string_view key);
  void ShowRewardTip();
  void TryShowBuyUI();
  void TryGetReward();
  void GetReward();
  void DoGetRewardsAnim(const std::vector<Hint>& rewards);

  TravelPassUI* ui_ = nullptr;
  ActivityDetail* detail_ = nullptr;
  int stageId_ = 0;
  bool isFree_ = true, isGift_ = false;
  engine::Button* btn_ = nullptr;
  Node *freeBg_ = nullptr, *payBg_ = nullptr, *giftBg_ = nullptr, *flowLight_ = nullptr, *tipTarget_ = nullptr;
  Node *lockObj_ = nullptr, *claimObj_ = nullptr, *rewardedObj_ = nullptr, *getAnimContainer_ = nullptr;
  Image* icon_ = nullptr;
  Label* count_ = nullptr;
};

/// The chest at the top of the ladder: it opens only with the pass, and flies off to be opened when claimed.
class TravelPassFinalRewardVisual : public Node {
 public:
  TravelPassFinalRewardVisual();

  void SetDetail(TravelPassUI& ui, ActivityDetail& detail, int stageId);
  void RefreshState();
  void PlayUnlockAnim();
  void OnBtnClicked();

 private:
  void PlayShowTipAnim(std::string_view key);
  void TryGetReward(bool ignoreGetRewardRule = false);

  TravelPassUI* ui_ = nullptr;
  ActivityDetail* detail_ = nullptr;
  int stageId_ = 0;
  Node *lockObj_ = nullptr, *tipTarget_ = nullptr, *boxSpine_ = nullptr, *boxParticle_ = nullptr;
  Node *flyBoxTransform_ = nullptr, *flyBoxSpine_ = nullptr, *flyBoxParticleOpen_ = nullptr,
       *flyBoxParticleLoop_ = nullptr;
};

/// A row of the ladder: the head row, a stage with its two rewards, or the final chest.
class TravelPassStageVisual : public Node {
 public:
  TravelPassStageVisual();

  void Setup(ATravelPassStage& data, TravelPassUI& ui);
  void InitView();
  /// The marker of the last stage reached.
  void SetStageLockView(bool show);
  void PlayUnlockAnim(bool isFree);
  void PlayStageUnlockAnim(Action onDone);
  void PlayStageLockAnim(Action onDone);
  void RefreshStateOnUnLockTweenEnd();
  ATravelPassStage* Data() const { return data_; }

 protected:
  void OnEnable() override;

 private:
  ATravelPassStage* data_ = nullptr;
  TravelPassUI* ui_ = nullptr;
  Node *progressObj_ = nullptr, *titleObj_ = nullptr, *rewardObj_ = nullptr, *finalRewardObj_ = nullptr;
  Node* reachStateObj_ = nullptr;
  Shape* progressBar_ = nullptr;
  Label* reachStageText_ = nullptr;
  TravelPassVisual *travelPassVisualFree_ = nullptr, *travelPassVisualPay_ = nullptr;
  TravelPassFinalRewardVisual* travelPassFinalRewardVisual_ = nullptr;
};

/// The ladder's list: only the rows in view exist, and the chest's row is taller.
class TravelPassListAdapter : public engine::RecyclingList {
 public:
  void InitAdapter(std::vector<ATravelPassStage*> infos, TravelPassUI& ui, Action onSetupDataFinish);
  /// Shows the rows afresh and then starts what follows a setup.
  void SetupData();
  /// Brings the row at a list position near the top; the first rows leave the list at its head.
  void ScrollToIdx(int idx, Seconds time, Action onDone);
  TravelPassStageVisual* RowOf(const ATravelPassStage* stage) const;

  float finalRewardSize = 0, defaultItemSize = 0;

 private:
  std::vector<ATravelPassStage*> infos_;
  TravelPassUI* ui_ = nullptr;
  Action onSetupDataFinish_;
};

/// The travel pass: the time left, the buy button, the bar toward the next stage and the ladder of rewards. Each time
/// the ladder is set up it shows what was reached since the last look: the bar fills through each new stage and the
/// marker moves on to the next locked one.
class TravelPassUI : public UIPanel, public IActivityDataView {
 public:
  enum class State { Idle = 0, ProgressAddAnimation, PlayLockAnim, PlayUnlockAnim, PlaySlideAnim, BuyUnlockAnimation };

  void OnActivityRefresh(ActivityData& activityData) override;
  float GetBottomHeight() const override { return 0; }
  /// The back key closes it, except while an animation runs, when it does nothing.
  void OnInvokeNativeBackTrigger() override {
    if (nativeBack_) Close();
  }

  std::pair<int, ATravelPassStage*> GetNextLockStageInfo(bool& isLast);
  bool unlockStageSliding() const { return unlockStageSliding_; }
  State GetState() const { return state_; }
  /// The claim-order guide, on the first cell that can be claimed.
  void ShowWeakGuide(TravelPassVisual& cell);
  Node& Constraint() const { return *constraint_; }
  MoveByPath& BoxMoveByPath() const { return *boxMoveByPath_; }
  /// Hides the screen; `keepPopQueue` leaves the pop-ups for whoever comes after.
  void CloseUI(bool keepPopQueue = false);

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;

 private:
  void Init();
  void InitView();
  void RefreshBuyBtn();
  void RefreshTimeText();
  void InitProgressView();
  void RefreshProgressView();
  void PlayClockAnim();
  void SetState(State state);
  void SetTouch(bool open);
  void OnAdapterSetupDataFinish();
  void PlayOpenUnlockAnim(Action onDone = {});
  void PlayProgressAddFullAnim(std::vector<ATravelPassStage*> stages, Action onDone);
  void PlayProgressAddAnim(Action onDone);
  void PlaySlideAnim(int toIndex, Seconds time, Action onDone);
  void PlayBuyUnlockAnim();
  void RestoreStep(bool diffShown, int next);
  void EaseBar(float to, Action onArrive);
  void OnProductSucceed();
  void OnBuyRewardUIClose();
  void OnBuyBtn();
  void OnExplainBtn();
  void LogWeekGuide();
  void RefreshRows();
  TravelPassStageVisual* RowOfStage(int idx) const;

  ActivityData* activityData_ = nullptr;
  DecTravelPassStage head_;
  Node *constraint_ = nullptr, *timeObj_ = nullptr, *clock_ = nullptr, *stageStone_ = nullptr;
  Label *timeText_ = nullptr, *progressText_ = nullptr, *reachStageText_ = nullptr, *buyTipText_ = nullptr;
  kit::TextButton* buyBtn_ = nullptr;
  Node *buyFinishBtn_ = nullptr, *buyTip_ = nullptr, *bigLockMask_ = nullptr;
  kit::Bar* progressBar_ = nullptr;
  TravelPassListAdapter* adapter_ = nullptr;
  MoveByPath* boxMoveByPath_ = nullptr;
  State state_ = State::Idle;
  bool nativeBack_ = true, unlockStageSliding_ = false, osaScrollInited_ = false;
  bool isGetNextLockStageInfo_ = false, isWaitRefreshGetNextLockStageInfo_ = false;
  std::pair<int, ATravelPassStage*> nextLockStageInfo_{0, nullptr};
  bool nextLockStageIsLast_ = false;
  /// Owns the steps of the sequence that runs, so that a new setup drops an old one.
  Owner sequence_;
};

/// Buys the pass: its contents, its bonus points and the price.
class TravelPassBuyUI : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  void InitView();
  void RefreshTimeText();
  void OnBuyBtn();
  void BuySuccess();

  Node* items_ = nullptr;
  Label *timeText_ = nullptr, *price_ = nullptr;
  kit::TextButton* buyBtn_ = nullptr;
};

/// How the pass works.
class TravelPassExplainUI : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData&) override {}
};
