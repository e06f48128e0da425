#pragma once

#include <optional>
#include <string>

#include "core/Singleton.h"
#include "save/SaveRecord.h"

/// Purchase bookkeeping by store product, and the shown-once flags of the shop's offers. Times are Unix seconds.
class DShop : public Singleton<DShop>, SaveRecord {
 public:
  /// A product's latest purchase, and how often it was bought on that day.
  struct DayPurchases {
    int times = 0;
    int64_t time = 0;
  };

  DShop() : SaveRecord("shop") {}

  STORED_VALUE(bool, Subscriped, "Subscriped");
  STORED_VALUE(int, VIPRewardEveryDayCollectTimes, "VIPRewardEveryDayCollectTimes");
  STORED_VALUE(int, VIPRewardEveryDayTime, "VIPRewardEveryDayTime");
  STORED_VALUE(bool, IapSubscriptionOpened, "IapSubscriptionOpened");
  STORED_VALUE(int, IapSubscriptionShowTime, "Iap_SubS_howTime");
  STORED_VALUE(int, IsIapNoviceOpened, "iap_novice_opened");
  STORED_VALUE(int, RetainPackShowLevel, "retain_pack_show_level");
  STORED_VALUE(bool, IsRetainPackShowed, "retain_pack_showed");
  STORED_VALUE(bool, CanShowLimitTimePack, "limit_time_pack_show");
  STORED_VALUE(bool, IsLimitTimePackShowed, "limit_time_pack_showed");
  STORED_VALUE(std::string, UserType, "user_type", "free_user");

  float TotalPurchase() const;
  void IncreaseTotalPurchase(float amount);

  bool HavePurchased() const;
  int GetSingleItemPurchaseTimes(const std::string& productId) const;
  /// Counts the purchases of all the product's country variants.
  int GetItemPurchaseTimes(const std::string& productId) const;
  void MarkItemPurchase(const std::string& productId);

  std::optional<DayPurchases> GetItemDayPurchaseTimes(const std::string& productId) const;
  void MarkItemDayPurchase(const std::string& productId);

  /// When a timed offer was first shown; the current time while it has not been.
  int GetItemOpenTime(const std::string& productId) const;
  /// Starts the offer's period, unless one is running and `forceMark` is false.
  void MarkItemOpen(const std::string& productId, bool forceMark = false);
  /// Ends the offer's period, so that the next MarkItemOpen starts a new one.
  void OnLimitTimeItemReset(const std::string& productId);
};
