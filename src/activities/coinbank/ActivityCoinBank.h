#pragma once

#include <cstdint>

#include "activities/legacy/ActivityManager.h"
#include "engine/scene/Node.h"
#include "save/CheckedNumber.h"
#include "save/SaveRecord.h"

struct DataCoin_Bank;

/// The coin bank's stored state.
class DActivityCoinBank : public Singleton<DActivityCoinBank>, SaveRecord {
 public:
  /// More coins than any bank holds.
  static constexpr int kMostCoins = 100'000'000;

  DActivityCoinBank() : SaveRecord("ActivityCoinBank") {}

  STORED_NUMBER(int, CurrentCoinBankLevel, "CurCoinBankLevel", 0, CheckedNumber::kMostCount);
  STORED_NUMBER(int, CurrentCoinBankCoin, "CurCoinBankCoin", 0, kMostCoins);
  STORED_NUMBER(int, CurrentCoinBankFreeTakenCoin, "CurCoinBankFreeTakenCoin", 0, kMostCoins);
  STORED_NUMBER(int, TodayCoinBankFreeTakeCount, "TodayCoinBankFreeTakeNum", 0, CheckedNumber::kMostCount);
  STORED_VALUE(bool, HasFinishCoinBank, "HasFinishCoinBank");
  STORED_NUMBER(int, LastCoinBankGroupId, "LastCoinBankGroupId", 0, CheckedNumber::kMostId);
  STORED_NUMBER(int64_t, LastCoinBankBuyTime, "LastCoinBankBuyTime", 0, CheckedNumber::kLatestTime);
  STORED_NUMBER(int64_t, LastCoinBankReachTime, "LastCoinBankReachTime", 0, CheckedNumber::kLatestTime);
  STORED_NUMBER(int, CoinBankRepeatTimes, "CoinBankRepeatTimes", 0, CheckedNumber::kMostCount);
  STORED_NUMBER(int64_t, CoinBankLastResetFreeTimes, "CoinBankLastResetFreeTimes", 0, CheckedNumber::kLatestTime);
  STORED_VALUE(bool, HasGuideFirstCoinBank, "HasGuideFirstCoinBank");
  STORED_VALUE(bool, HasGuideFullCoinBank, "HasGuideFullCoinBank");
  STORED_NUMBER(int64_t, CoinBankOpenTime, "CoinBankOpenTime", 0, CheckedNumber::kLatestTime);
  STORED_NUMBER(int64_t, CoinBankCloseTime, "CoinBankCloseTime", 0, CheckedNumber::kLatestTime);

  /// A calendar day has passed since the free takes were last counted from 0.
  bool NeedResetFreeTimes() const;
};

/// The piggy bank: it fills with coins at each new highest level, sells its contents by bank levels within a cycle,
/// pays free takes for a rewarded ad, and opens again after its closed time.
class ActivityCoinBank : public ActivityBase {
 public:
  static constexpr int TODAY_MAX_FREE_NUM = 2;
  static constexpr int FREE_TAKE_COIN_NUM = 50;
  /// What the latest purchase granted, for the purchase-success panel.
  static inline int TempAddCoin = 0;

  ActivityCoinBank();
  void Start() override { CheckNotice(); }

  bool NeedShowCoinBank();
  bool HasReachedCurLevel() const;
  int64_t GetLeftBuyTime() const;
  int64_t GetLeftNextOpenTime() const;
  /// Starts the next cycle once its reopen moment has passed; true when it did.
  bool CheckReturnCoinBankResetAndLogEs();
  void AddCoinToBank();
  int GetCoinBankMaxCoin() const;
  int GetCoinBankMaxLevel() const;
  float GetCoinBankCost() const;
  /// Null, logged, when the remote group has no row.
  const DataCoin_Bank* GetConfCoinBank() const;
  int GetLeftNumCanFreeTake() const;
  int GetLeftCoinCanFreeTake() const;
  void FreeTakeSuccess();
  void BuyCoinBankSuccess();
  void GotoCoinBankLevel(int level);
  bool NeedShowGuide(bool& isFirst, bool& isFull);
  void CheckNotice();
  void LogAcTimes() const;
  void ShowCoinBankPanel() const;
  void GoToClassic() const;
  /// The counters' slide-in: hidden and shifted right by their width, then after 0.6 s shown (and `callback`) and
  /// moved back in `seconds`.
  static void DoButtonShopTween(Node& target, Seconds seconds, Action callback = {});
  /// The store's product of the current bank level.
  std::string ProductId() const;

  int64_t durationTime = 0;
  int64_t intervalTime = 0;

 private:
  /// The entry of `column` for the current bank level; the last when the level is past them, 0 when it is no number.
  float Entry(const std::vector<std::string>& column) const;
};
