#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/wheel/WheelRecords.h"
#include "core/Singleton.h"
#include "engine/Timer.h"

class MShopItem;

/// The day's ordinary wheel: its cells and how one is drawn.
class NormalWheel {
 public:
  virtual ~NormalWheel() = default;
  virtual PrizeWheelType Type() const { return PrizeWheelType::Normal; }
  virtual void Init(const std::vector<RewardItem>&) {}
  virtual void Init(const std::vector<DPrizeData>& records);
  virtual void Distribute(std::vector<PrizeItem> prizes, PrizeWheelType type);
  /// The drawn cell (null on a wheel without cells) and a copy of what it paid, taken before it grew.
  virtual std::pair<WheelGrid*, PrizeItem> Draw(const std::function<void()>& spend);

  int GetGridIdxByItemId(int itemId) const;
  std::vector<int> GetGridDrawWeights() const;
  std::vector<int> GetGridHitWeights() const;
  /// Strikes two different cells; answers them.
  std::vector<WheelGrid*> LightningHitFunc();

  std::vector<WheelGrid> grids;
  /// What the draw under way came to, for either wheel.
  static inline PrizeType resultType = PrizeType::None;

 protected:
  int ItemFunc() const;

 private:
  std::optional<int> SpecialWheelFunc() const;
  std::optional<int> LightningFunc() const;
};

/// The paid wheel: fixed prizes, one spin for each purchase.
class SpecialWheel : public NormalWheel {
 public:
  PrizeWheelType Type() const override { return PrizeWheelType::Special; }
  void Init(const std::vector<RewardItem>& entries) override;
  std::pair<WheelGrid*, PrizeItem> Draw(const std::function<void()>& spend) override;
};

/// The daily prize wheel outside the new-currency economy: its draws of the day, its reset at a new day of the year,
/// the climb to the paid wheel and what each draw grants.
class PrizeWheelManager : public Singleton<PrizeWheelManager> {
 public:
  PrizeWheelManager();

  bool Switch();
  int MaxCount() const;
  int OpenLevel() const;
  std::vector<int> LightningCountWeightList() const;
  std::vector<int> SpecialFirstShowRange() const;
  std::vector<int> SpecialWeightList() const;
  std::string ProductId() const;
  const MShopItem* ShopItem() const;
  /// 0 for no purchase of the paid wheel, 1 for one or two, 2 for more.
  int GetUserIAPType() const;

  void Init();
  void TryInitSpecial();
  void LoadData();
  void InitLightning();
  void InitNormalWheel();
  void InitSpecialWheel();
  bool CheckReset(bool notice);
  void Reset(bool notice);
  void TryStartTick();
  void Tick();
  void SwitchWheel(PrizeWheelType type, bool save);
  void IAPFinish();
  void OnLevelComplete();

  /// One spin of the current wheel; the cell drawn, or null when the wheel has none.
  WheelGrid* Draw(WheelDrawType type);
  /// A completed purchase of the paid wheel: exactly one paid spin, whatever shows. False when there is no paid
  /// wheel to spin.
  bool OnPurchase();
  void DrawSpecialWheel();
  void DrawLightning();
  void DrawItem();
  void SpendDrawCount();
  RewardItemType GetRewardType() const;

  bool CanShowPrizeWheelUI();
  void ShowPrizeWheelUI();
  void EsOpenUI(std::string_view openType) const;

  bool specialWheelReady = false;
  std::unique_ptr<NormalWheel> normalWheel;
  std::unique_ptr<SpecialWheel> specialWheel;
  NormalWheel* wheel = nullptr;
  int lastDate = 0;
  bool todayFirstOpen = true;
  int canDrawCount = 0;
  bool isAutoShowed = false;
  Signal<> OnTick;

  WheelGrid* prizeGrid = nullptr;
  PrizeItem prizeItem;
  PrizeType prizeType = PrizeType::None;
  std::vector<WheelGrid*> hitGrids;
  std::vector<Hint> rewards;

 private:
  std::optional<Timer> timer_;
  bool switch_ = false;
};
