#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Prelude.h"
#include "save/ADataPersistance.h"
#include "save/CheckedNumber.h"

class AirShipGirdItemData;
class AirShipInfinity;
struct EventObj;

enum class AirShipPlayMode { None = 0, CommonAlone = 1, InfinityAlone = 2, Combination = 3 };
/// The kind of a placement: which airship flies in.
enum class AirShipType { Common = 0, Infinity = 1 };
/// The daily cycle of the timed airship.
enum class InfinityAirshipState { Initialize = 0, Prepare = 1, Wait2Activate = 2, Activate = 3, Invalid = 4 };

/// What a play mode decides for the manager at a normal level's start.
class IAirShip {
 public:
  using InitComplete = std::function<void(std::shared_ptr<AirShipGirdItemData>)>;
  virtual ~IAirShip() = default;

  /// Builds a placement and hands it over, or declines without calling back.
  virtual void TryInitData(bool isReward, InitComplete onInitComplete) = 0;
  virtual void TryResetLocalData() = 0;
  /// Whether the rewarded-ad pop-up is offered; a yes is booked.
  virtual bool CanShowAirShipUsePop() = 0;
  virtual bool CanShowAirShipAniPop() = 0;
  virtual bool IsPlayAd() const = 0;
  virtual AirShipInfinity* GetAirShipInfinity() = 0;
};

/// What the three modes share: the placement they build, the analytics they send, and the reset of the ad flag when a
/// normal level is won. Each keeps a module document of its own, "MAINKEY_Class".
class AirShipBase : public IAirShip, public ADataPersistance, public Owner {
 public:
  AirShipBase(AirShipPlayMode mode, std::string moduleKey);

  bool IsPlayAd() const override { return isReward_; }
  void TryInitData(bool isReward, InitComplete onInitComplete) override;
  void TryResetLocalData() override { isReward_ = false; }
  bool CanShowAirShipUsePop() override { return false; }
  bool CanShowAirShipAniPop() override { return false; }
  AirShipInfinity* GetAirShipInfinity() override { return nullptr; }
  virtual bool IsReachedTodayCloseLimit() const { return false; }
  virtual AirShipType GetAirShipType() const { return AirShipType::Common; }
  AirShipPlayMode PlayMode() const { return mode_; }

 protected:
  virtual void GenerateCompleteLogToEs(const AirShipGirdItemData&) {}
  virtual void OnLevelComplete() {}
  std::shared_ptr<AirShipGirdItemData> GenerateLetterData(bool isReward) const;
  /// Whether the manager's play mode is this object's.
  bool IsCurrentMode() const;
  static bool IsNormal();

  bool isReward_ = false;

 private:
  AirShipPlayMode mode_;
};

/// An ad pop-up every few levels once enough levels were won today, and no airship without the ad.
class AirShipCommon : public AirShipBase {
 public:
  AirShipCommon(AirShipPlayMode mode, const std::string& mainKey) : AirShipBase(mode, mainKey + "_AirShipCommon") {}

  void TryResetLocalData() override;
  void TryInitData(bool isReward, InitComplete onInitComplete) override;
  bool CanShowAirShipUsePop() override;
  bool CanShowAirShipAniPop() override { return isReward_; }
  bool IsReachedTodayCloseLimit() const override;
  int TodayCloseTimes() const { return GetNumber("DTodayCloseTimes", 0, CheckedNumber::kMostCount).value_or(0); }

 private:
  void GenerateCompleteLogToEs(const AirShipGirdItemData& placement) override;
};

/// A daily cycle: levels fill the airship, the player claims it, and then every normal level gets it for a while.
class AirShipInfinity : public AirShipBase {
 public:
  static constexpr std::string_view kCountDownName = "AirShipInfinityCountDownEvent";

  AirShipInfinity(AirShipPlayMode mode, const std::string& mainKey);

  InfinityAirshipState CurrentState() const;
  void SetCurrentState(InfinityAirshipState state);

  void TryInitData(bool isReward, InitComplete onInitComplete) override;
  void TryResetLocalData() override;
  bool CanShowAirShipUsePop() override;
  bool CanShowAirShipAniPop() override;
  AirShipInfinity* GetAirShipInfinity() override { return this; }
  bool IsReachedTodayCloseLimit() const override;
  AirShipType GetAirShipType() const override { return AirShipType::Infinity; }

  bool IsAdOpen() const;
  bool IsAirShipAd() const;
  bool IsOpen() const;
  int64_t GetRemainingTime() const;
  int64_t ActivateDurationTime() const;
  int PrepareLevels() const { return GetNumber("DPrepareLevelsToday", 0, CheckedNumber::kMostCount).value_or(0); }
  int64_t LastAcivateTimes() const {
    return GetNumber<int64_t>("LastAcivateTime", 0, CheckedNumber::kLatestTime).value_or(0);
  }
  int TodayCloseTimes() const { return GetNumber("DTodayCloseTimes", 0, CheckedNumber::kMostCount).value_or(0); }
  /// The running countdown's value; 0 without one.
  float CountDownTime() const { return countDownTime_; }

  bool CanShowBtn() const;
  bool CanShowNoticePop() const;
  void ShowNoticePop();
  bool CanShowAirShipPreparePop() const;
  void ShowAirShipPreparePop();
  bool CanShowReceivePanel() const;
  void ShowReceivePanel();

  /// Item time: extends a running period, or starts one.
  void AddLeftTime(int64_t seconds);
  void AddCountDownListener();
  void OnAirShipInvalid();
  void ClearLeftTimeOnChangeDay();
  void TryClearLeftTimeIfChangeDay();

 private:
  void GenerateCompleteLogToEs(const AirShipGirdItemData& placement) override;
  void OnLevelComplete() override;
  void OnAirShipActivate();
  void OnApplicationQuite();
  void OnAppActivityStateChange(const EventObj& event);
  void LogTime(std::string_view trigger) const;

  float countDownTime_ = 0;
  bool isAddActivateCountDown_ = false;
  /// This object's countdown has run in this process, so what it holds is worth saving.
  bool countDownRan_ = false;
};

/// The common mode while the timed cycle is in its first state, the timed mode after.
class AirShipCombination : public AirShipBase {
 public:
  AirShipCombination();

  void TryInitData(bool isReward, InitComplete onInitComplete) override;
  void TryResetLocalData() override;
  bool CanShowAirShipUsePop() override;
  bool CanShowAirShipAniPop() override { return InnerMode().CanShowAirShipAniPop(); }
  AirShipInfinity* GetAirShipInfinity() override { return infinity_.get(); }
  bool IsReachedTodayCloseLimit() const override;
  AirShipType GetAirShipType() const override;

 private:
  AirShipBase& InnerMode() const;

  std::unique_ptr<AirShipCommon> common_;
  std::unique_ptr<AirShipInfinity> infinity_;
};
