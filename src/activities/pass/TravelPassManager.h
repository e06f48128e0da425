#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/tables/Hint.h"
#include "core/Singleton.h"

class ActivityData;
class ActivityDetail;
struct EventObj;
class MShopItem;
class TravelPassTypeActivity;
class TravelPassStageVisual;

namespace TravelPassTool {
/// Debug builds only, with the pass's prefix.
void Log(const std::string& message);
}  // namespace TravelPassTool

/// What the pass sends through the event center; ShowStageLock carries the stage index.
enum class TravelPassEvent {
  Received = 0,
  ProductSucceed,
  OnBuyRewardUIClose,
  ActivityClose,
  HideStageLock,
  ShowStageLock,
};

enum class TravelPassStageVisualType { Head = 0, Stage = 1, Tail = 2 };

/// One rung of the ladder: a detail group of the pass.
class ATravelPassStage {
 public:
  virtual ~ATravelPassStage() = default;
  virtual bool IsLock() const = 0;
  virtual bool CanClaim() const = 0;

  int idx = 0;
  int needScores = 0;
  int totalScores = 0;
  TravelPassStageVisual* ui = nullptr;
  TravelPassStageVisualType visualType = TravelPassStageVisualType::Stage;
};

/// A free and a paid reward at one threshold.
class CommonTravelPassStage : public ATravelPassStage {
 public:
  bool IsLock() const override;
  bool CanClaim() const override;
  bool FreeRewarded() const;

  ActivityDetail* pay = nullptr;
  ActivityDetail* free = nullptr;
};

/// The final chest.
class FinalTravelPassStage : public ATravelPassStage {
 public:
  bool IsLock() const override;
  bool CanClaim() const override;

  ActivityDetail* detail = nullptr;
};

/// A row of the list without a reward.
class DecTravelPassStage : public ATravelPassStage {
 public:
  bool IsLock() const override { return false; }
  bool CanClaim() const override { return false; }
};

/// The pass's logic that the screens and the rest of the game ask: the points, the token, the ladder and its
/// progress.
class TravelPassManager : public Singleton<TravelPassManager> {
 public:
  static constexpr std::string_view ProductId = "word_pass";

  TravelPassManager();

  TravelPassTypeActivity* activityManager() const;
  ActivityData* GetCurrentActivity() const;
  int GetScore() const;
  int score() const { return GetScore(); }

  static bool Switch();
  static int QvScoreAdd();
  static int QvScorePurchase();

  /// Adds points to the running run; outside one they are lost.
  bool TryAddScore(int add);
  /// A completed purchase of the pass: its points, its token and the shop item's contents, each once, whether or not
  /// a pass screen is open. Answers the contents granted.
  std::vector<Hint> OnPurchase();
  /// What the last purchase put into the bag, for the screen that shows it.
  const std::vector<Hint>& LastPurchaseContents() const { return lastPurchaseContents_; }
  bool TryAddTravelPassToken();
  bool IsPurchase() const;
  bool IsPurchaseAnyWay() const;
  bool IsShopAndIapOk() const;
  const MShopItem* ShopItem() const;

  void InitActivity();
  void InitScore();
  /// The payload of an activity's opening or close names a run of the pass.
  static bool IsTravelPassActivityEvent(const EventObj& event);
  void InitRewardStages();
  const std::vector<std::unique_ptr<ATravelPassStage>>& RewardStages() const { return rewardStages_; }

  float GetProgress();
  ATravelPassStage* GetStage(int idx) const;
  std::pair<int, ATravelPassStage*> GetNextLockStageInfo(bool& isLast) const;
  std::vector<ATravelPassStage*> GetDiffIntervalStages(int from, int to) const;
  std::pair<int, ATravelPassStage*> GetSlideTargetStageInfo() const;
  bool IsClaim() const;

  bool CanShowEntryForceGuide() const;
  void ShowEntryForceGuide();

  int currStageProgress = 0, currStageTotalProgress = 0, currReachStageIdx = 0, nextReachStageIdx = 0;
  bool IsGuiding = false;

 private:
  void OnLevelComplete();

  std::vector<std::unique_ptr<ATravelPassStage>> rewardStages_;
  std::vector<Hint> lastPurchaseContents_;
  int lastReachScore = 0, currReachScore = 0, nextUnlockScore = 0;
};
