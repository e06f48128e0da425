#pragma once

#include "core/Singleton.h"
#include "economy/shop/ShopDataManager.h"
#include "save/SaveRecord.h"

/// What a subscriber gets: a welcome gift, a gift each day, and more of every pack. Both gifts are granted before
/// their panel shows.
class IAPSubscriptionManager : public Singleton<IAPSubscriptionManager>, SaveRecord {
 public:
  static constexpr const char* SubscriptionId = ShopDataManager::SubscriptionId;

  IAPSubscriptionManager() : SaveRecord("subscription") {}

  /// What the contents of a bought pack are multiplied by.
  static float GetRewardMoreOff();
  /// Grants the subscription's contents; the day's gift follows when their panel has closed.
  void GetRestorePurchaseSuccessReward();
  void GetRestoreDailyReward();

  STORED_VALUE(bool, GotSuccessReward, "got_success_reward");
  static bool GotDailyRewardToday();

  // The records and reports of the day's gift, for whichever panel hands it over.
  static void OnDailyRewardShown();
  static void OnDailyRewardGranted();
  static void OnDailyRewardCollected();

  /// A gift is waiting for the home page to ask for it. `IAPManager` raises these.
  bool CanGetSubscriptionSuccessReward = false, CanGetSubscriptionDailyReward = false;
};
