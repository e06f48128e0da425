#pragma once

#include <optional>
#include <string>
#include <vector>

#include "activities/wheel/WheelRecords.h"
#include "config/tables/Hint.h"
#include "engine/Timer.h"
#include "save/ADataPersistance.h"

/// One cell of the new-currency wheel.
struct NewCurrencyGridItem {
  int Index = 0;
  RewardItem Item;
  float Angle = 0;
  std::string Bg, Icon;
};

/// The new-currency economy's wheel: two draws a day, the first free and topping a poor player's coins up, the second
/// for a rewarded ad.
class NewCurrencyPrizeWheelManager : public ADataPersistanceSingleton<NewCurrencyPrizeWheelManager> {
 public:
  static constexpr std::string_view DrawCountKey = "DrawCount", LastOpenDayKey = "LaseOpenday",
                                    LastDrawAngleKey = "LaseDrawAngle", TodayFirstOpenKey = "TodayFirstOpen";
  static constexpr int MaxCount = 2;
  static inline const std::vector<int> freeGE2{1, 7}, freeIn12{1, 6, 7};

  NewCurrencyPrizeWheelManager();

  bool Switch() const;
  int OpenLevel() const;
  void Init();
  bool CheckReset(bool notice);
  void InitGrids();
  void TryStartTick();
  void Tick();
  /// Grants the drawn cell's reward; null on a wheel without cells.
  const NewCurrencyGridItem* Draw(WheelDrawType type);
  static int GetHintNum();
  /// The free draw's cell for these holdings, before clamping; -1 when no coin cell reaches the target.
  int FreeDrawIndex(int coins, int hints) const;
  bool CanShowPrizeWheelUI() const;
  void ShowPrizeWheelUI();

  int drawCount() const { return GetNumber(DrawCountKey, 0, MaxCount).value_or(0); }
  int canDrawCount() const { return MaxCount - drawCount(); }
  bool IsFree() const { return drawCount() == 0; }
  int64_t LastDate() const;
  float Angle() const { return GetData<float>(LastDrawAngleKey, 0); }
  void SetAngle(float angle) { SaveData(LastDrawAngleKey, angle); }
  bool TodayFirstOpen() const { return GetData<bool>(TodayFirstOpenKey, true); }
  void SetTodayFirstOpen(bool value) { SaveData(TodayFirstOpenKey, value); }

  std::vector<NewCurrencyGridItem> grids;
  bool isAutoShowed = false;
  Signal<> OnTick;

 private:
  std::optional<Timer> timer_;
};
