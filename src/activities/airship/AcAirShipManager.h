#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "activities/airship/AirShipModes.h"
#include "puzzle/model/LetterDataBase.h"
#include "puzzle/play/GridItemEventManager.h"
#include "services/analytics/Params.h"

class AcAirShipUI;
class AirShipGirdItemData;

/// Events of the airship. `AirShipPopClose` carries whether the ad was watched; `AirShipEnterItemFlyComplete` the
/// `AirShipItemData` that landed.
enum class AirShipEvent {
  AirShipPopClose = 0,
  AniAirShipEnterComplete = 1,
  AniAirShipLeaveComplete = 2,
  AirShipActivate = 3,
  InfinityAirshipState = 4,
  AirShipEnterItemFlyComplete = 5,
  TryActiveInfiAirshipCountDown = 6,
  RefreshAirShipBtn = 7,
};

/// The airship of normal levels: which play mode is in force, whether a level's start offers the ad pop-up and the
/// fly-in, the cells that it reveals and the coins that it leaves, the timed airship's pending item time, and what
/// the home page asks of it.
class AcAirShipManager : public ADataPersistanceSingleton<AcAirShipManager>, public IGridItemDataEvent {
 public:
  AcAirShipManager();

  /// Builds the modes and listens. Once, at start-up, after the bag and the activities.
  void Init();

  bool Switch() const;
  static bool IsNormalLevel();
  AirShipPlayMode CurPlayMode() const;
  AirShipInfinity* GetAirShipInfinity() const;
  InfinityAirshipState GetInfinityAirshipState() const;
  int64_t GetCountDownTime() const;
  int64_t GetLeftTime() const;
  int64_t GetActivateDurationTime() const;
  bool IsInfiniteAirShipAd() const;
  int InfiAirshipPrepareLevels() const;
  int InfiAirshipTotalPrepareLevels() const;
  int LastPeriodAverageCompleteLevels() const {
    return GetNumber("DAverageCompleteLevelCount", 0, CheckedNumber::kMostCount).value_or(1);
  }
  int AirshipUpgradePopShowTimes() const {
    return GetNumber("DAirshipUpgradePopShowTimes", 0, CheckedNumber::kMostCount).value_or(0);
  }
  void SetAirshipUpgradePopShowTimes(int times) { SaveData("DAirshipUpgradePopShowTimes", times); }
  int AirshipCommonPopShowTimes() const {
    return GetNumber("DAirshipCommonPopShowTimes", 0, CheckedNumber::kMostCount).value_or(0);
  }
  void SetAirshipCommonPopShowTimes(int times) { SaveData("DAirshipCommonPopShowTimes", times); }
  int AirShipItemTime() const;
  int TodayCloseCountLimit() const { return todayCloseCountLimit_; }

  // The level screen
  void InitGridItemData() override;
  bool CanShowAirShipPop();
  void ShowAirShipPop();
  bool CanShowAirShipAniPop();
  void ShowAirShipAniPop();

  // The home page
  bool CanShowNoticePop() const;
  void ShowNoticePop();
  bool CanShowReceiveAirShipPop() const;
  void ShowReceiveAirShipPop();
  bool CanShowAirShipPreparePop() const;
  void ShowAirShipPreparePop();
  bool CanShowAirShipTimePanelInHome() const;
  void ShowAirShipTimePanelInHome();
  bool CanShowAirShipBtn() const;

  // Item time
  int64_t ItemAddLeftTime() const;
  void OnItemAddInfinityAirShipLeftTime(int64_t seconds);
  void TryApplyItemAddInfinityAirShipLeftTime();
  void ClearItemAddLeftTimeOnChangeDay();

  // Placement
  void InitData(bool isReward);
  void OnInitComplete(std::shared_ptr<AirShipGirdItemData> data);
  bool IsContainAirShipItem(int letterId) const;
  bool CanShowAirShipGridItem(int letterId) const;
  void ResetLocalData();
  const std::shared_ptr<AirShipGirdItemData>& AirShipGirdItemData() const { return airShipGirdItemData_; }
  AcAirShipUI& AirShipUI() const { return *airShipUI_; }

  /// For a developer: flies a placement with coins over every word of the level in play.
  void AniDebugging();

  /// The analytics event of the airship, led by the top level unless `logLevel` is 0.
  void LogToEs(std::string_view key, Analysis::Params appendInfo = {}, int logLevel = 1) const;

 private:
  IAirShip* CurrentMode() const;
  bool NoCellRevealed() const;
  std::optional<std::vector<int>> CurrentLocalLetters() const;
  void OnChangeDay();
  void OnLevelCompleted();
  void OnAirShipPopClosed(const EventObj& event);
  void HandleCompleteLetterData(const LetterList& cells);
  void HandleGridItemsData(const LetterList& cells);
  void OnGirdItemSolve(const LetterList& cells);
  void OnWordCompleted(const EventObj& event);
  void OnLetterCompleted(const EventObj& event);
  void CollectItem(const EventObj& event);
  void OnWordWillShow(const EventObj& event);
  void InitLevelAirShipData();
  void OnGridInitCompleted();

  std::map<AirShipPlayMode, std::unique_ptr<AirShipBase>> modes_;
  std::unique_ptr<AcAirShipUI> airShipUI_;
  std::shared_ptr<::AirShipGirdItemData> airShipGirdItemData_;
  bool hasPopAirShipAdPop_ = false;
  bool initFresh_ = false;
  int todayCloseCountLimit_ = 5;
};
