/*
 * Decides when a normal level is offered or given an airship and builds the placement for it.
 * AirShipBase builds and logs a placement from the level's words; the common mode offers one in
 * return for an ad, the timed mode walks a saved cycle, and the combination passes its calls to
 * one of the two by the timed mode's state. Won levels, the claim event and the end of a countdown
 * move the cycle on. Counters, states and times are kept in the objects' saved documents;
 * isReward_ and the running countdown live in memory, and the countdown is written back on pause
 * and quit.
 */
#include "activities/airship/AirShipModes.h"

#include <cmath>

#include "activities/airship/AcAirShipManager.h"
#include "activities/airship/AirShipGirdItemData.h"
#include "activities/airship/AirShipPops.h"
#include "activities/core/ActivityClock.h"
#include "config/topics/QvConfigManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "core/Tools.h"
#include "puzzle/play/GameManager.h"
#include "save/DPlayData.h"
#include "ui/panel/UIManager.h"

namespace {

AcAirShipManager& Manager() { return AcAirShipManager::Instance(); }
QvConfigManager& Topics() { return QvConfigManager::Instance(); }
int64_t Now() { return ActivityClock::Now(); }
int TopLevel() { return DPlayData::Instance().TopLevel(); }

/// Whether `time`'s calendar day is before today; no time at all counts as an earlier day.
bool IsEarlierDay(int64_t time) { return Dates::DaysBetween(time, Now()) > 0; }

}  // namespace

// ---- What the modes share

AirShipBase::AirShipBase(AirShipPlayMode mode, std::string moduleKey)
    : ADataPersistance(std::move(moduleKey)), mode_(mode) {
  // A won level reaches each mode object, also one that is not the current mode, so
  // OnLevelComplete has to check the mode itself. The ad flag is cleared after that call: one ad
  // lasts until one normal level is won, not for a single attempt.
  EventCenter::AddListener(EventKeys::EventOnMainLevelComplete, this, [this] {
    if (!IsNormal()) return;
    OnLevelComplete();
    isReward_ = false;
  });
}

bool AirShipBase::IsNormal() { return GameManager::Instance().CurGamePlayType() == GamePlayType::Normal; }

bool AirShipBase::IsCurrentMode() const { return Manager().CurPlayMode() == mode_; }

void AirShipBase::TryInitData(bool isReward, InitComplete onInitComplete) {
  auto placement = GenerateLetterData(isReward);
  isReward_ = isReward;
  // Logged before the handover, because the callback takes the pointer over and the placement can
  // no longer be read here.
  GenerateCompleteLogToEs(*placement);
  if (onInitComplete) onInitComplete(std::move(placement));
}

std::shared_ptr<AirShipGirdItemData> AirShipBase::GenerateLetterData(bool isReward) const {
  IGameData* level = GameManager::Instance().CurGameData();
  WordList words;
  if (level) {
    // The list holds pointers to the level's own words, not copies, so it is valid just as long as
    // the level. Without a level it stays empty.
    for (WordDataBase& word : level->GetWords()) words.push_back(&word);
  }
  const int wordCount = static_cast<int>(words.size());
  const int count = isReward ? Topics().AdWordNum(wordCount) : Topics().CommonWordNum(wordCount);
  // The configured count is capped by the words there are: a count of 8 in a level of 5 words
  // becomes 5, and without a level it cannot rise above 0.
  return std::make_shared<AirShipGirdItemData>(std::min(count, wordCount), isReward, GetAirShipType(), words);
}

// ---- The common mode

void AirShipCommon::TryResetLocalData() {
  isReward_ = false;
  // The ad flag is dropped on each call, the daily values just once per calendar day. With no
  // saved time value_or gives 0, which counts as an earlier day, so a new player starts with fresh
  // values too.
  if (!IsCurrentMode() ||
      !IsEarlierDay(GetNumber<int64_t>("DLastEnterTime", 0, CheckedNumber::kLatestTime).value_or(0)))
    return;
  SaveData("DTodayCloseTimes", 0);
  SaveData("DLastEnterTime", Now());
  SaveData("DisFirstOpen", true);
}

// Without the ad there is no airship in this mode: the refusal is logged and counted towards the
// day's limit, and onInitComplete is not called. A caller must not wait for it.
void AirShipCommon::TryInitData(bool isReward, InitComplete onInitComplete) {
  isReward_ = isReward;
  if (isReward) return AirShipBase::TryInitData(true, std::move(onInitComplete));
  Logging::Debug("CommonAirShip: the ad was declined, {} times today", TodayCloseTimes() + 1);
  Manager().LogToEs("airship_effect", {{"trigger_mode", "common_close"}, {"letter_num", 0}, {"coin_num", 0}});
  SaveData("DTodayCloseTimes", TodayCloseTimes() + 1);
}

void AirShipCommon::GenerateCompleteLogToEs(const AirShipGirdItemData& placement) {
  Manager().LogToEs("airship_effect", {{"trigger_mode", "common_btn"},
                                       {"letter_num", static_cast<int>(placement.CompleteLetters().size())},
                                       {"coin_num", static_cast<int>(placement.SelectItemLetters().size())}});
}

bool AirShipCommon::CanShowAirShipUsePop() {
  const int top = TopLevel();
  if (top < Topics().CommonAirShipOpenLevel() || IsReachedTodayCloseLimit()) return false;
  if (DPlayData::Instance().TodayGameWinTimes() < Topics().CommonAirShipDailyLevel()) return false;
  const int last = GetNumber("LastTriggerLevel", -1, CheckedNumber::kMostLevel).value_or(-1);
  // The first offer of a day ignores the interval but needs a level above the last one booked. If
  // that fails, DisFirstOpen stays true, so the next new level can still get the offer.
  if (GetData("DisFirstOpen", true)) {
    if (last >= top) return false;
    SaveData("LastTriggerLevel", top);
    SaveData("DisFirstOpen", false);
    return true;
  }
  // Later offers keep their distance: booked at level 40 with an interval of 5, the next one comes
  // at 45. The yes is saved at once, so asking is not free of effect and must be done only when
  // the pop-up will follow.
  if (top < last + Topics().CommonAirShipIntervalLevels()) return false;
  SaveData("LastTriggerLevel", top);
  return true;
}

// A limit of 0 or less means no limit. Inside the combination this stays false, because there the
// refusals of both modes are added up by AirShipCombination.
bool AirShipCommon::IsReachedTodayCloseLimit() const {
  const int limit = Manager().TodayCloseCountLimit();
  return limit > 0 && TodayCloseTimes() >= limit && Manager().CurPlayMode() == AirShipPlayMode::CommonAlone;
}

// ---- The timed mode

AirShipInfinity::AirShipInfinity(AirShipPlayMode mode, const std::string& mainKey)
    : AirShipBase(mode, mainKey + "_AirShipInfinity") {
  EventCenter::AddListener(AirShipEvent::AirShipActivate, this, &AirShipInfinity::OnAirShipActivate);
  EventCenter::AddListener(ApplicationEvent::OnQuit, this, &AirShipInfinity::OnApplicationQuite);
  EventCenter::AddListener(ApplicationEvent::OnPause, this, &AirShipInfinity::OnAppActivityStateChange);
  EventCenter::AddListener(AirShipEvent::TryActiveInfiAirshipCountDown, this, [this] { AddCountDownListener(); });
  TimerManager::Instance().AddCrossNatureDayListener(this, GetModuleKey() + "CrossDayTimer",
                                                     [this] { ClearLeftTimeOnChangeDay(); });
  // The day may have changed while the game was not running, when no timer could report it.
  TryClearLeftTimeIfChangeDay();
}

InfinityAirshipState AirShipInfinity::CurrentState() const {
  return GetData("InfinityAirshipState", InfinityAirshipState::Initialize);
}

void AirShipInfinity::SetCurrentState(InfinityAirshipState state) {
  // Setting the same state again neither saves nor sends the event. Otherwise the save comes
  // first, so that a listener that asks CurrentState gets the new one.
  if (state == CurrentState()) return;
  Logging::Debug("InfiAirShip: {} goes from state {} to {}", GetModuleKey(), static_cast<int>(CurrentState()),
                 static_cast<int>(state));
  SaveData("InfinityAirshipState", state);
  EventCenter::Send(AirShipEvent::InfinityAirshipState);
}

// Unlike the common mode, this one builds a placement without an ad as well; such a start is
// counted as a close.
void AirShipInfinity::TryInitData(bool isReward, InitComplete onInitComplete) {
  AirShipBase::TryInitData(isReward, std::move(onInitComplete));
  if (!isReward) SaveData("DTodayCloseTimes", TodayCloseTimes() + 1);
}

void AirShipInfinity::GenerateCompleteLogToEs(const AirShipGirdItemData& placement) {
  const char* trigger = !IsAdOpen() ? "upgrade_no" : placement.IsReward() ? "upgrade_btn" : "upgrade_close";
  Manager().LogToEs("airship_effect", {{"trigger_mode", trigger},
                                       {"letter_num", static_cast<int>(placement.CompleteLetters().size())},
                                       {"coin_num", static_cast<int>(placement.SelectItemLetters().size())}});
}

bool AirShipInfinity::IsAdOpen() const { return Topics().InfinityAirShipAdOpen(); }

// Just reads, in contrast to the common mode: no level is booked, so the offer can return at the
// next level while the state and the limit allow it.
bool AirShipInfinity::CanShowAirShipUsePop() {
  return !IsReachedTodayCloseLimit() && CurrentState() == InfinityAirshipState::Activate && IsAdOpen();
}

bool AirShipInfinity::IsAirShipAd() const { return CurrentState() == InfinityAirshipState::Activate && IsAdOpen(); }

bool AirShipInfinity::CanShowAirShipAniPop() {
  // The flag keeps the airship for a level whose ad was watched, even if the period runs out
  // before that level is won.
  return (IsAdOpen() && isReward_) || CurrentState() == InfinityAirshipState::Activate;
}

bool AirShipInfinity::IsOpen() const {
  // Time in hand opens the feature below the required level too. Otherwise the comparison is
  // strict: with a setting of 30, top level 30 is closed and 31 is open.
  if (Manager().ItemAddLeftTime() > 0 || GetRemainingTime() > 0) return true;
  return TopLevel() > Topics().InfinityAirShipOpenLevel();
}

// A saved remainder goes first and does not shrink with the clock. Without one the end is
// computed: started at 1000 with a duration of 1800, at 1600 there are 1200 left, and at 3000 the
// result of -200 becomes 0. While a countdown runs, its current value is countDownTime_, not this.
int64_t AirShipInfinity::GetRemainingTime() const {
  if (CurrentState() != InfinityAirshipState::Activate) return 0;
  const int64_t left = GetNumber<int64_t>("LeftTime", 0, CheckedNumber::kLatestTime).value_or(0);
  if (left >= 1) return left;
  return std::max<int64_t>(0, LastAcivateTimes() + ActivateDurationTime() - Now());
}

int64_t AirShipInfinity::ActivateDurationTime() const {
  return Topics().InfinityAirShipContinuedTime(Manager().LastPeriodAverageCompleteLevels());
}

bool AirShipInfinity::IsReachedTodayCloseLimit() const {
  const int limit = Manager().TodayCloseCountLimit();
  return limit > 0 && TodayCloseTimes() >= limit && Manager().CurPlayMode() == AirShipPlayMode::InfinityAlone;
}

bool AirShipInfinity::CanShowBtn() const {
  if (Manager().ItemAddLeftTime() > 0 || GetRemainingTime() > 0) return true;
  // Before the notice has been shown the button stays hidden, even in Prepare. Initialize and
  // Invalid hide it as well unless there is time left.
  if (!GetData("DHasPopNotice", false)) return false;
  const InfinityAirshipState state = CurrentState();
  return state == InfinityAirshipState::Prepare || state == InfinityAirshipState::Wait2Activate ||
         state == InfinityAirshipState::Activate;
}

bool AirShipInfinity::CanShowNoticePop() const {
  return !GetData("DHasPopNotice", false) && CurrentState() == InfinityAirshipState::Prepare;
}

void AirShipInfinity::ShowNoticePop() {
  SaveData("DHasPopNotice", true);
  // The notice counts as the prepare pop-up of this cycle, so the two do not follow one another.
  SaveData("DHasShowAirShipPreparePop", true);
  UI().ShowPanel<AirShipPop>(AirShipPop::AirShipPopStyle::AirShipInfoPop);
}

bool AirShipInfinity::CanShowAirShipPreparePop() const {
  return !GetData("DHasShowAirShipPreparePop", false) && CurrentState() == InfinityAirshipState::Prepare;
}

void AirShipInfinity::ShowAirShipPreparePop() {
  SaveData("DHasShowAirShipPreparePop", true);
  UI().ShowPanel<AirShipPop>(AirShipPop::AirShipPopStyle::AirShipLevelPop);
}

bool AirShipInfinity::CanShowReceivePanel() const {
  return !GetData("DReceiveAirShipPop", false) && CurrentState() == InfinityAirshipState::Wait2Activate;
}

// Showing the panel does not mark it as received; OnAirShipActivate does. A player who leaves
// before claiming is therefore offered it again.
void AirShipInfinity::ShowReceivePanel() { UI().ShowPanel<AirShipRewardPop>(); }

void AirShipInfinity::OnLevelComplete() {
  if (!IsCurrentMode() || !IsOpen()) return;
  const int average = Manager().LastPeriodAverageCompleteLevels();
  switch (CurrentState()) {
    // One win feeds one state. With 3 levels required, the third win moves on to Prepare but does
    // not count there. The lower bound of 1 keeps the comparison meaningful for a setting of 0.
    case InfinityAirshipState::Initialize: {
      const int levels = GetNumber("DInitLevelsToday", 0, CheckedNumber::kMostCount).value_or(0) + 1;
      SaveData("DInitLevelsToday", levels);
      if (levels >= std::max(1, Topics().InfinityAirShipInitLevels(average))) {
        SetCurrentState(InfinityAirshipState::Prepare);
      }
      break;
    }
    case InfinityAirshipState::Prepare: {
      // Wins do not fill the airship until the notice has introduced it.
      if (!GetData("DHasPopNotice", false)) break;
      const int levels = PrepareLevels() + 1;
      const int total = Topics().InfinityAirShipPrepareLevels();
      SaveData("DPrepareLevelsToday", levels);
      Manager().LogToEs("airship_process", {{"airship_process_now", levels}, {"airship_process_all", total}});
      if (levels >= total) {
        SetCurrentState(InfinityAirshipState::Wait2Activate);
        // Cleared for the next cycle, so that its Prepare state can show the pop-up again.
        SaveData("DHasShowAirShipPreparePop", false);
      }
      break;
    }
    default:
      break;
  }
}

void AirShipInfinity::TryResetLocalData() {
  if (!IsCurrentMode()) return;
  isReward_ = false;
  const bool newDay = IsEarlierDay(GetNumber<int64_t>("LastInitializeTime", 0, CheckedNumber::kLatestTime).value_or(0));
  if (newDay) SaveData("DTodayCloseTimes", 0);
  switch (CurrentState()) {
    // After a restart the state is saved but no timer runs, so the countdown is taken up here.
    // Prepare and Wait2Activate, in the default branch, keep their progress across days.
    case InfinityAirshipState::Activate:
      AddCountDownListener();
      break;
    case InfinityAirshipState::Initialize:
    case InfinityAirshipState::Invalid:
      // A used-up cycle waits in Invalid until the calendar day is later than that of the last
      // start, which limits this restart to once a day.
      if (!newDay) break;
      SaveData("DInitLevelsToday", 0);
      SaveData("DPrepareLevelsToday", 0);
      SaveData("LastInitializeTime", Now());
      SetCurrentState(InfinityAirshipState::Initialize);
      SaveData("DReceiveAirShipPop", false);
      break;
    default:
      break;
  }
}

void AirShipInfinity::OnAirShipActivate() {
  if (!IsCurrentMode()) return;
  if (CurrentState() != InfinityAirshipState::Activate) {
    SaveData("DReceiveAirShipPop", true);
    // Must be saved before the countdown is added: with a start time of 0 the remaining time would
    // come out as 0 and the period would end at once. A period that already runs keeps its start.
    SaveData("LastAcivateTime", Now());
  }
  SetCurrentState(InfinityAirshipState::Activate);
  AddCountDownListener();
}

void AirShipInfinity::AddCountDownListener() {
  if (isAddActivateCountDown_ || CurrentState() != InfinityAirshipState::Activate) return;
  const int64_t remaining = GetRemainingTime();
  if (remaining < 1) return OnAirShipInvalid();
  countDownTime_ = static_cast<float>(remaining);
  countDownRan_ = true;
  auto& timers = TimerManager::Instance();
  // The name is shared by all AirShipInfinity objects, and after a pause the old timer may still
  // be registered although the flag is down, so it is removed first.
  timers.RemoveGameCountDownListener(std::string(kCountDownName));
  timers.AddGameCountDownListener(
      this, std::string(kCountDownName), countDownTime_, [this](float left) { countDownTime_ = std::max(0.0f, left); },
      [this] { OnAirShipInvalid(); });
  isAddActivateCountDown_ = true;
  LogTime("start");
}

void AirShipInfinity::OnAirShipInvalid() {
  SetCurrentState(InfinityAirshipState::Invalid);
  isAddActivateCountDown_ = false;
  TimerManager::Instance().RemoveGameCountDownListener(std::string(kCountDownName));
  countDownTime_ = 0;
  // Logged before the start time is cleared, because LogTime measures the elapsed time from it.
  LogTime("end");
  SaveData("LastAcivateTime", int64_t{0});
  // A remainder that the period has used up must not join the next one.
  SaveData("LeftTime", int64_t{0});
}

void AirShipInfinity::LogTime(std::string_view trigger) const {
  Manager().LogToEs("airship_time", {{"airship_time_trigger", trigger},
                                     {"airship_time_all", std::to_string(ActivateDurationTime())},
                                     {"airship_time_now", std::to_string(Now() - LastAcivateTimes())}});
}

void AirShipInfinity::OnApplicationQuite() {
  // A countdown that never ran in this process holds nothing, and would wipe a saved remainder.
  if (countDownRan_) SaveData("LeftTime", static_cast<int64_t>(countDownTime_));
}

void AirShipInfinity::OnAppActivityStateChange(const EventObj& event) {
  const bool* paused = event.Param1.If<bool>();
  if (!paused || !IsCurrentMode()) return;
  if (*paused) {
    // Lowering the flag lets the return register a new timer from the saved value. With 300
    // seconds saved, the player comes back to 300 on the same day, however long the pause was.
    isAddActivateCountDown_ = false;
    if (countDownRan_) SaveData("LeftTime", static_cast<int64_t>(countDownTime_));
    return;
  }
  // The day check comes before the restart, or yesterday's remainder would start counting again.
  TryClearLeftTimeIfChangeDay();
  AddCountDownListener();
}

void AirShipInfinity::AddLeftTime(int64_t seconds) {
  int64_t left = GetNumber<int64_t>("LeftTime", 0, CheckedNumber::kLatestTime).value_or(0);
  // While a countdown runs, the saved value is out of date and the live one replaces it: 120.7
  // seconds left plus 600 gives 720. Lowering the flag makes AddCountDownListener start over with
  // that sum.
  if (isAddActivateCountDown_) {
    isAddActivateCountDown_ = false;
    left = static_cast<int64_t>(countDownTime_);
  }
  left += seconds;
  SaveData("LeftTime", left);
  if (left > 0 && CurrentState() != InfinityAirshipState::Activate) {
    // Without today's start time, the next day check would take the period for an old one and wipe
    // it.
    SaveData("LastAcivateTime", Now());
    SetCurrentState(InfinityAirshipState::Activate);
  }
  AddCountDownListener();
}

void AirShipInfinity::ClearLeftTimeOnChangeDay() {
  if (GetNumber<int64_t>("LeftTime", 0, CheckedNumber::kLatestTime).value_or(0) > 0) {
    SaveData("LeftTime", int64_t{0});
    OnAirShipInvalid();
  }
  Manager().ClearItemAddLeftTimeOnChangeDay();
}

void AirShipInfinity::TryClearLeftTimeIfChangeDay() {
  if (IsEarlierDay(LastAcivateTimes())) ClearLeftTimeOnChangeDay();
}

// ---- The combination

AirShipCombination::AirShipCombination()
    : AirShipBase(AirShipPlayMode::Combination, "AirShipCombination"),
      common_(std::make_unique<AirShipCommon>(AirShipPlayMode::Combination, "AirShipCombination")),
      infinity_(std::make_unique<AirShipInfinity>(AirShipPlayMode::Combination, "AirShipCombination")) {}

// The timed mode stays in charge in Invalid too; the common one returns when a new day sets the
// cycle back to Initialize.
AirShipBase& AirShipCombination::InnerMode() const {
  if (infinity_->CurrentState() != InfinityAirshipState::Initialize) return *infinity_;
  return *common_;
}

void AirShipCombination::TryInitData(bool isReward, InitComplete onInitComplete) {
  if (!IsCurrentMode()) return;
  Logging::Debug("CombinationAirShipLog: the {} mode builds the placement",
                 &InnerMode() == infinity_.get() ? "timed" : "common");
  // The inner mode builds, logs and counts, so the base version is not called here and nothing is
  // logged twice.
  InnerMode().TryInitData(isReward, std::move(onInitComplete));
}

void AirShipCombination::TryResetLocalData() {
  if (!IsCurrentMode()) return;
  isReward_ = false;
  infinity_->TryResetLocalData();
  common_->TryResetLocalData();
}

bool AirShipCombination::CanShowAirShipUsePop() {
  if (IsReachedTodayCloseLimit()) return false;
  return InnerMode().CanShowAirShipUsePop();
}

bool AirShipCombination::IsReachedTodayCloseLimit() const {
  // Refusals in both modes share one limit: with 3, one in the common mode and two in the timed
  // mode reach it.
  const int limit = Manager().TodayCloseCountLimit();
  return limit >= 1 && common_->TodayCloseTimes() + infinity_->TodayCloseTimes() >= limit &&
         Manager().CurPlayMode() == AirShipPlayMode::Combination;
}

AirShipType AirShipCombination::GetAirShipType() const {
  // Has to use the same condition as InnerMode, or the reported type would not match the mode that
  // builds the placement.
  return infinity_->CurrentState() != InfinityAirshipState::Initialize ? AirShipType::Infinity : AirShipType::Common;
}
