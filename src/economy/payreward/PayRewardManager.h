#pragma once

#include "core/Singleton.h"
#include "economy/payreward/PayRewardEvent.h"
#include "economy/payreward/PayRewardItem.h"

/// The purchase bonus of the classic economy: for a limited time, a list of rewards that unlock strictly in order. The
/// payer tier chooses the list, and a rise from a low tier to a high one starts it over.
class PayRewardManager : public Singleton<PayRewardManager> {
 public:
  PayRewardManager();

  /// Builds the list: at start-up, and whenever its remote values arrive.
  void Init();
  /// Starts the list over, if the tier has risen since it was built. The screen calls it as it opens.
  void TryReinit();

  /// Whether the bonus is on. Its time starts to run when this is first true.
  bool Switch();
  /// Negative for never.
  static int OpenLevel();
  /// How long it stays on, in days and in seconds; whether that is a limit at all.
  static float DurationPercent();
  static int64_t DurationTime();
  static bool DurationOpen() { return DurationPercent() > 0; }
  /// Seconds until it closes; negative afterwards.
  static int64_t RemainingTime();

  /// The milestones not yet collected, in order.
  const std::vector<PayRewardItemPtr>& PayRewardItems() const { return items_; }
  /// Those at the head that can be collected now.
  std::vector<PayRewardItemPtr> GetCanClaimItems();
  /// Takes a claimable milestone off the list and puts its rewards in the bag. Answers them; nothing for any other.
  std::vector<Hint> GetReward(PayRewardItemPtr item);
  /// Unlocks what is due.
  void RefreshAllItemState();

  /// Whether the screen should open by itself: the first time, and once for each new reward.
  bool CanShowPayRewardUI();
  void ShowPayRewardUI();

 private:
  /// Whether that is a rise from a low tier to a high one.
  static bool VerifyIdentityChange(int before, int after);
  void OnUserIdentityChange(int tier);
  void OnPurchaseSuccess(const std::string& productId);
  void InitConfig(bool reset);

  std::vector<PayRewardItemPtr> items_;
  /// A rise that waits for a paid reward to be collected.
  std::optional<int> deferredTier_;
};
