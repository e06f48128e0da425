#pragma once

#include <vector>

#include "activities/core/ActivityViewManager.h"
#include "activities/pass/TravelPassManager.h"
#include "core/Prelude.h"
#include "engine/scene/Node.h"
#include "ui/panel/UIPanel.h"

class ActivityData;
class ActivityDetail;
class TravelPassUI;
namespace engine {
class Image;
class Label;
class ScrollView;
class Shape;
}  // namespace engine
namespace kit {
class Bar;
class TextButton;
}  // namespace kit

/// One reward of a stage: free or paid, or the final chest. Its look follows the detail's status.
class TravelPassVisual : public Node {
 public:
  TravelPassVisual(bool isFree, bool isFinal);

  void Setup(TravelPassUI& ui, ActivityDetail& detail, int stageId);
  void RefreshState();
  /// Claims the reward when it is ready, else explains what it waits for.
  void OnBtn();

 private:
  void TryShowBuyUI();
  void GetReward();
  void ShowTextTip(std::string_view key);

  bool free_, final_;
  TravelPassUI* ui_ = nullptr;
  ActivityDetail* detail_ = nullptr;
  int stageId_ = 0;
  Shape* plate_ = nullptr;
  Image *icon_ = nullptr, *lock_ = nullptr, *check_ = nullptr, *glow_ = nullptr;
  Label* count_ = nullptr;
};

/// A row of the ladder: the head row, a stage with its two rewards, or the final chest.
class TravelPassStageVisual : public Node {
 public:
  TravelPassStageVisual();

  void Setup(ATravelPassStage& data, TravelPassUI& ui);
  void InitView();
  void SetStageLockView(bool show);
  ATravelPassStage* Data() const { return data_; }

 private:
  ATravelPassStage* data_ = nullptr;
  TravelPassUI* ui_ = nullptr;
  Node *titleObj_ = nullptr, *rewardObj_ = nullptr, *finalRewardObj_ = nullptr, *reachStateObj_ = nullptr;
  Shape *progressBar_ = nullptr, *road_ = nullptr;
  Label* reachStageText_ = nullptr;
  TravelPassVisual *free_ = nullptr, *pay_ = nullptr, *final_ = nullptr;
};

/// The travel pass: the time left, the buy button, the bar toward the next stage and the ladder of rewards, which
/// slides to the next locked stage each time it opens.
class TravelPassUI : public UIPanel, public IActivityDataView {
 public:
  enum class State { Idle = 0, ProgressAddAnim, PlayLockAnim, PlayUnlockAnim, PlaySlideAnim, BuyUnlockAnim };

  void OnActivityRefresh(ActivityData& activityData) override;
  float GetBottomHeight() const override { return 0; }
  bool AcceptNativeBackTrigger() override { return nativeBack_; }

  std::pair<int, ATravelPassStage*> GetNextLockStageInfo(bool& isLast);
  bool unlockStageSliding() const { return unlockStageSliding_; }
  State GetState() const { return state_; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;

 private:
  void Init();
  void InitView();
  void RefreshBuyBtn();
  void RefreshTimeText();
  void RefreshProgressView();
  void SetState(State state);
  void PlayOpenUnlockAnim();
  void OnProductSucceed();
  void OnBuyRewardUIClose();
  void OnBuyBtn();
  void OnExplainBtn();
  void RefreshRows();

  ActivityData* activityData_ = nullptr;
  std::vector<TravelPassStageVisual*> rows_;
  DecTravelPassStage head_;
  Label *timeText_ = nullptr, *progressText_ = nullptr, *reachStageText_ = nullptr, *buyTipText_ = nullptr;
  kit::TextButton* buyBtn_ = nullptr;
  Node *buyFinishBtn_ = nullptr, *buyTip_ = nullptr;
  kit::Bar* progressBar_ = nullptr;
  engine::ScrollView* list_ = nullptr;
  State state_ = State::Idle;
  bool nativeBack_ = true, unlockStageSliding_ = false, osaScrollInited_ = false;
  bool isGetNextLockStageInfo_ = false, isWaitRefreshGetNextLockStageInfo_ = false;
  std::pair<int, ATravelPassStage*> nextLockStageInfo_{0, nullptr};
  bool nextLockStageIsLast_ = false;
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
