#pragma once

#include <optional>

#include "config/tables/Hint.h"
#include "core/Prelude.h"
#include "platform/Json.h"
#include "puzzle/model/LetterDataBase.h"

struct DataButterfly;
class UIButterFlyGrid;

/// One butterfly on one cell of the level in play. It decides, at each reveal, whether it is caught, flies away or
/// stays. Across restarts it survives only as "letter_id" in the manager's document.
class ButterFlyInfo {
 public:
  enum class ButterFlyQuality { COMMON = 1, RARE = 2, LEGENDARY = 3 };

  /// False, logged, when the table has no such butterfly.
  bool Init(int butterFlyId, int letterId);

  int ButterFlyId = 0;
  int LetterId = 0;
  /// Completed words of the level after which it flies away.
  int FlyAwayWordNum = 0;
  Weak<UIButterFlyGrid> ButterFlyGrid;
  const DataButterfly* Config = nullptr;

  /// Puts its view on its cell, once the level's grid is built.
  void BindGrid();
  bool IsValid() const { return static_cast<bool>(ButterFlyGrid); }
  int GetButterFlyQuality() const;
  /// Lets the view warn of how many words are left before it flies away.
  void UpdataRemainTimeAnimation() const;
  /// Whether it leaves now, caught (`caught`) or flown away, after these cells were revealed.
  bool TryFly(const LetterList& letters, Seconds delay, bool& caught);
  /// The level's answers found so far, extra words left out.
  static int CompletedGridWords();

 private:
  void OnArriveBox(bool canGenerateBox, bool completesLevel);
};

/// The one gift box that a caught butterfly leaves: a countdown of play time, a price in diamonds to open it early.
class ButterFlyBoxInfo : public Owner {
 public:
  static constexpr std::string_view kTimerName = "ButterFlyBoxTimer";

  void InitGift(int giftId, int butterFlyId);
  void StartCountDown(float seconds);
  /// Restarts from what is left.
  void StartCountDown() { StartCountDown(leftTime_); }

  int GiftId() const { return giftId_; }
  int ButterFlyId() const { return butterFlyId_; }
  float LeftTime() const { return leftTime_; }
  bool IsCompleted() const { return leftTime_ <= 0; }
  /// Seconds of the countdown that one diamond buys; at least 1.
  float CostDelta();
  /// 0 once it is ready.
  int CostDiamond();

  /// Spends the price and opens the gift into `rewards`. False when diamonds are short: the shop opens instead.
  bool TryOpen(std::vector<Hint>& rewards);
  /// Tells the level's box widget that this box is gone.
  void ReleaseSelf();

  Json ToJson();
  /// Null when the stored form is not a box.
  static std::unique_ptr<ButterFlyBoxInfo> FromJson(const Json& json);

 private:
  void CountTime(float seconds);
  void TryReviveShowPop();

  float leftTime_ = 0;
  int butterFlyId_ = 0;
  int giftId_ = 0;
  float costDelta_ = -1;
};
