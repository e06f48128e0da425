#pragma once

/// Flags through which screens tell each other things. None is saved.
class UIGlobalVariable {
 public:
  /// The shop's page or pop-up has come into view; sends `EventOnEnterShopPanel`.
  static void OnEnterShop();
  static bool HasEnterShop() { return hasEnterShop_; }

  static void OnMainPlayBack() { IsMainPlayBackToHomePage = true; }
  static void ResetMainPlayBackState() { IsMainPlayBackToHomePage = false; }

  static void MarkWaitingShowCard(bool waiting) { waitingShowCard_ = waiting; }
  static bool HasWaitingShowCard() { return waitingShowCard_; }

  /// The player left a level by its button, and the home page has not shown since.
  static inline bool IsMainPlayBackToHomePage = false;
  /// Holds back the ad offer that follows the shop.
  static inline bool IsInterceptShowShopAdReward = false;

 private:
  static inline bool hasEnterShop_ = false, waitingShowCard_ = false;
};
