/*
 * Carries the airship through a normal level, from the offer at its start to the clean-up at its
 * end. InitGridItemData settles the play mode, the CanShow and Show pairs decide on the ad pop-up
 * and the fly-in, and the mode in force builds a placement that arrives at OnInitComplete. The
 * cells it reveals and the cells it leaves coins on are saved as two lists of letter ids, so a
 * rebuilt grid can restore both. Item time takes a separate path: it is saved as pending, then
 * handed to the timed airship when its state allows. Init has to come before the events, since it
 * makes the modes and the UI.
 */
#include "activities/airship/AcAirShipManager.h"

#include <algorithm>
#include <cmath>

#include "activities/airship/AcAirShipUI.h"
#include "activities/airship/AirShipAniPop.h"
#include "activities/airship/AirShipGirdItemData.h"
#include "activities/airship/AirShipPops.h"
#include "activities/core/ActivityClock.h"
#include "activities/core/NewActivityManager.h"
#include "activities/weekend/WeekendCollectionManager.h"
#include "config/ItemId.h"
#include "config/topics/QvConfigManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "economy/bag/ItemCostScriptManager.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/play/GameManager.h"
#include "resources/sound/SoundManager.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "ui/panel/UIManager.h"

namespace {

// Keys in the saved document, so renaming one would leave the stored value unread. The first lists
// cells whose coin is still to be collected, the second the cells revealed by the airship on this
// level; the last two hold the pending seconds and the time of the latest grant.
constexpr std::string_view kCurrentLocalLetters = "CurLocalLetters", kLevelLetters = "DLevelAirShipLetters",
                           kItemAddLeftTime = "ItemAddLeftTime", kItemAddTime = "ItemAddLeftTimeGranted";
constexpr int kAirShipItemCostScript = 1001;

GameManager& Game() { return GameManager::Instance(); }
QvConfigManager& Topics() { return QvConfigManager::Instance(); }
int TopLevel() { return DPlayData::Instance().TopLevel(); }

/// Spending airship time items gives their time to the timed airship.
class AirShipItemCostScript : public IItemCostScript {
 public:
  int ScriptId() const override { return kAirShipItemCostScript; }
  void Execute(int itemId, int costNum) override {
    auto& manager = AcAirShipManager::Instance();
    // Widened before the multiplication, so a large count does not overflow an int: 3 items at 600
    // seconds each give 1800. A negative product ends the call before anything is saved.
    const int64_t seconds = int64_t{costNum} * manager.AirShipItemTime();
    if (seconds < 0) return;
    // Saved as pending before it is applied, so time that the timed airship cannot take yet waits
    // in the save instead of being lost.
    manager.OnItemAddInfinityAirShipLeftTime(seconds);
    manager.TryApplyItemAddInfinityAirShipLeftTime();
  }
};

std::vector<int> IdsOf(const LetterList& cells) {
  std::vector<int> ids;
  for (const LetterDataBase* cell : cells) ids.push_back(cell->LetterId());
  return ids;
}

}  // namespace

// The daily close limit is read from the configuration once, at construction; a later
// configuration change does not reach it.
AcAirShipManager::AcAirShipManager()
    : ADataPersistanceSingleton("AcAirShipModule"), todayCloseCountLimit_(Topics().CommonAirShipCloseLimit()) {}

void AcAirShipManager::Init() {
  // A second call would register every listener and the cost script again, so filled modes end it
  // here.
  if (!modes_.empty()) return;
  modes_[AirShipPlayMode::CommonAlone] = std::make_unique<AirShipCommon>(AirShipPlayMode::CommonAlone, "");
  modes_[AirShipPlayMode::InfinityAlone] = std::make_unique<AirShipInfinity>(AirShipPlayMode::InfinityAlone, "");
  modes_[AirShipPlayMode::Combination] = std::make_unique<AirShipCombination>();
  // Made before the listeners are added, because handlers such as CollectItem and OnWordWillShow
  // use it without a null check.
  airShipUI_ = std::make_unique<AcAirShipUI>();
  ItemCostScriptManager::Instance().AddScript(std::make_unique<AirShipItemCostScript>());

  EventCenter::AddListener(EventKeys::EventLetterCompleted, this, &AcAirShipManager::OnLetterCompleted);
  EventCenter::AddListener(EventKeys::EventGridInitCompleted, this, &AcAirShipManager::OnGridInitCompleted);
  EventCenter::AddListener(EventKeys::EventWordCompleted, this, &AcAirShipManager::OnWordCompleted);
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, this, &AcAirShipManager::ResetLocalData);
  EventCenter::AddListener(EventKeys::EventOnMainLevelComplete, this, &AcAirShipManager::OnLevelCompleted);
  EventCenter::AddListener(EventKeys::EventLetterWillShow, this, &AcAirShipManager::CollectItem);
  EventCenter::AddListener(EventKeys::EventOnWordWillShow, this, &AcAirShipManager::OnWordWillShow);
  EventCenter::AddListener(AirShipEvent::AirShipPopClose, this, &AcAirShipManager::OnAirShipPopClosed);
  EventCenter::AddListener(EventKeys::EventOnNormalLevelDataInit, this, &AcAirShipManager::InitLevelAirShipData);
  TimerManager::Instance().AddCrossNatureDayListener(this, "AirShipCrossNatureDay", [this] { OnChangeDay(); });
}

// ---- Queries

bool AcAirShipManager::Switch() const { return !Topics().NewCurrencyUser(); }

bool AcAirShipManager::IsNormalLevel() { return Game().CurGamePlayType() == GamePlayType::Normal; }

// Each open level counts as negative, zero or positive. With infinity 30 and common 10 the result
// is Combination; with 30 and -1 it is InfinityAlone; with -1 and 10, or a zero on either side
// beside a non-negative infinity, it is CommonAlone. None needs both to be negative.
AirShipPlayMode AcAirShipManager::CurPlayMode() const {
  const int infinity = Topics().InfinityAirShipOpenLevel();
  const int common = Topics().CommonAirShipOpenLevel();
  if (infinity < 0) return common < 0 ? AirShipPlayMode::None : AirShipPlayMode::CommonAlone;
  if (infinity == 0 || common == 0) return AirShipPlayMode::CommonAlone;
  return common > 0 ? AirShipPlayMode::Combination : AirShipPlayMode::InfinityAlone;
}

IAirShip* AcAirShipManager::CurrentMode() const {
  // None has no entry, and neither has any mode before Init.
  const auto mode = modes_.find(CurPlayMode());
  return mode == modes_.end() ? nullptr : mode->second.get();
}

// Null when no mode is in force or when the mode offers no timed airship. The queries below turn
// that null into Invalid, 0 or false, so their callers need no check of their own.
AirShipInfinity* AcAirShipManager::GetAirShipInfinity() const {
  IAirShip* mode = CurrentMode();
  return mode ? mode->GetAirShipInfinity() : nullptr;
}

InfinityAirshipState AcAirShipManager::GetInfinityAirshipState() const {
  const AirShipInfinity* infinity = GetAirShipInfinity();
  return infinity ? infinity->CurrentState() : InfinityAirshipState::Invalid;
}

int64_t AcAirShipManager::GetCountDownTime() const {
  const AirShipInfinity* infinity = GetAirShipInfinity();
  return infinity ? static_cast<int64_t>(infinity->CountDownTime()) : 0;
}

int64_t AcAirShipManager::GetLeftTime() const {
  const AirShipInfinity* infinity = GetAirShipInfinity();
  return infinity ? infinity->GetRemainingTime() : 0;
}

int64_t AcAirShipManager::GetActivateDurationTime() const {
  const AirShipInfinity* infinity = GetAirShipInfinity();
  return infinity ? infinity->ActivateDurationTime() : 0;
}

bool AcAirShipManager::IsInfiniteAirShipAd() const {
  const AirShipPlayMode mode = CurPlayMode();
  const AirShipInfinity* infinity = GetAirShipInfinity();
  return (mode == AirShipPlayMode::InfinityAlone || mode == AirShipPlayMode::Combination) && infinity &&
         infinity->IsAirShipAd();
}

int AcAirShipManager::InfiAirshipPrepareLevels() const {
  const AirShipInfinity* infinity = GetAirShipInfinity();
  return infinity ? infinity->PrepareLevels() : 0;
}

int AcAirShipManager::InfiAirshipTotalPrepareLevels() const { return Topics().InfinityAirShipPrepareLevels(); }

int AcAirShipManager::AirShipItemTime() const { return Topics().GetTopicTravelPassAddAirShipTime(); }

// ---- A normal level's start

void AcAirShipManager::InitGridItemData() {
  if (!IsNormalLevel()) return;
  hasPopAirShipAdPop_ = false;
  // The first normal level after a launch runs the day change itself, so a period that ended while
  // the game was closed is still settled. This also puts both pop-up counts back to 0.
  if (!initFresh_) {
    initFresh_ = true;
    OnChangeDay();
  }
  const AirShipPlayMode mode = CurPlayMode();
  if (mode == AirShipPlayMode::None || !CurrentMode()) return;
  // Coins saved under another mode are dropped before the new mode looks at local data. The
  // revealed cells stay, as they belong to the level and not to the mode.
  if (GetData("DLastPlayMode", AirShipPlayMode::None) != mode) {
    SaveData("DLastPlayMode", mode);
    ClearData(kCurrentLocalLetters);
  }
  CurrentMode()->TryResetLocalData();
}

bool AcAirShipManager::NoCellRevealed() const {
  IGameData* level = Game().CurGameData();
  // Without a level the answer is false, which makes the callers decline the offer. Cells that are
  // merely hidden or in another state do not count as revealed.
  if (!level) return false;
  return std::ranges::none_of(level->GetLetters(), [](const auto& entry) {
    const LetterState state = entry.second.GetLetterState();
    return state == LetterState::IS_SHOWN || state == LetterState::IS_HINT || state == LetterState::IS_REWARD_AD ||
           state == LetterState::IS_AIR_SHIP;
  });
}

// Nothing stored gives nullopt, while a stored list that is empty or cannot be read gives an empty
// vector. Callers that look for coins must test for both.
std::optional<std::vector<int>> AcAirShipManager::CurrentLocalLetters() const {
  const auto stored = GetData<Json>(kCurrentLocalLetters);
  if (stored.is_null()) return std::nullopt;
  return GetNumbers(kCurrentLocalLetters, 0, CheckedNumber::kMostId).value_or(std::vector<int>{});
}

// More than a query: a true result sets hasPopAirShipAdPop_ and saves the level as triggered, so
// asking again on the same top level gives false. Call it only when the pop-up will really follow.
bool AcAirShipManager::CanShowAirShipPop() {
  if (!Switch() || !IsNormalLevel() || !NoCellRevealed()) return false;
  // One offer per top level: with 12 stored, level 12 is refused and level 13 is allowed. The
  // default of -1 lets the first offer through.
  if (GetNumber("LastTriggerLevel", -1, CheckedNumber::kMostLevel).value_or(-1) >= TopLevel()) return false;
  const auto coins = CurrentLocalLetters();
  if ((coins && !coins->empty()) || !CurrentMode()) return false;
  hasPopAirShipAdPop_ = CurrentMode()->CanShowAirShipUsePop();
  if (hasPopAirShipAdPop_) SaveData("LastTriggerLevel", TopLevel());
  return hasPopAirShipAdPop_;
}

void AcAirShipManager::ShowAirShipPop() { UI().ShowPanel<AirShipADRewardPop>(); }

void AcAirShipManager::OnAirShipPopClosed(const EventObj& event) {
  // An event that carries no bool is ignored; otherwise the placement is made whether or not the
  // ad was watched, and the mode is told which it was.
  const bool* watched = event.Param1.If<bool>();
  if (IsNormalLevel() && watched) InitData(*watched);
}

void AcAirShipManager::InitData(bool isReward) {
  if (IAirShip* mode = CurrentMode()) {
    mode->TryInitData(isReward,
                      [this](std::shared_ptr<::AirShipGirdItemData> data) { OnInitComplete(std::move(data)); });
  }
}

bool AcAirShipManager::CanShowAirShipAniPop() {
  IAirShip* mode = CurrentMode();
  if (!Switch() || !mode) return false;
  // After an ad pop-up the level is already saved as triggered, so the check further down would
  // refuse the fly-in. This branch goes round it and leaves the decision to the mode; a refusal
  // also clears the flag.
  if (hasPopAirShipAdPop_) {
    const bool show = mode->CanShowAirShipAniPop();
    if (!show) hasPopAirShipAdPop_ = false;
    return show;
  }
  if (!IsNormalLevel() || !NoCellRevealed() ||
      GetNumber("LastTriggerLevel", -1, CheckedNumber::kMostLevel).value_or(-1) >= TopLevel())
    return false;
  const auto coins = CurrentLocalLetters();
  if ((coins && !coins->empty()) || !mode->CanShowAirShipAniPop()) return false;
  // Uses up the offer of this top level, as CanShowAirShipPop does, so a replay of the level
  // before the next one gets neither.
  SaveData("LastTriggerLevel", TopLevel());
  return true;
}

void AcAirShipManager::ShowAirShipAniPop() {
  IAirShip* mode = CurrentMode();
  // The placement is made here only if the mode plays no ad and no ad pop-up came first. After a
  // pop-up, OnAirShipPopClosed has that task, and a second placement would replace the first.
  if (mode && !mode->IsPlayAd() && !hasPopAirShipAdPop_) InitData(false);
  hasPopAirShipAdPop_ = false;
  UI().ShowPanel<AirShipAniPop>();
  // The time since the last activation is logged only where the current mode has a timed airship.
  if (const AirShipInfinity* infinity = GetAirShipInfinity()) {
    LogToEs("airship_time",
            {{"airship_time_trigger", "enter_level"},
             {"airship_time_all", std::to_string(infinity->ActivateDurationTime())},
             {"airship_time_now", std::to_string(ActivityClock::Now() - infinity->LastAcivateTimes())}});
  }
}

// ---- The placement

void AcAirShipManager::OnInitComplete(std::shared_ptr<::AirShipGirdItemData> data) {
  if (!data) return;
  // Kept in the member before the handlers run, because the UI reads the placement from here when
  // an item lands.
  airShipGirdItemData_ = std::move(data);
  HandleCompleteLetterData(airShipGirdItemData_->CompleteLetters());
  HandleGridItemsData(airShipGirdItemData_->SelectItemLetters());
}

void AcAirShipManager::HandleCompleteLetterData(const LetterList& cells) {
  IGamePlay* play = Game().CurPlayManager();
  if (cells.empty() || !play) return;
  // Starts from the ids already saved, so a further placement on the same level adds to them. The
  // count below keeps an id from being listed twice.
  auto ids = GetNumbers(kLevelLetters, 0, CheckedNumber::kMostId).value_or(std::vector<int>{});
  std::vector<std::string> completed;
  for (LetterDataBase* cell : cells) {
    cell->SetLetterState(LetterState::IS_AIR_SHIP);
    // Words are kept by their text and completed after the loop, once all the cells have their new
    // state and the ids are saved.
    for (const WordDataBase* word : cell->OnLetterSolve()) completed.push_back(word->WordStr());
    if (std::ranges::count(ids, cell->LetterId()) == 0) ids.push_back(cell->LetterId());
  }
  play->RecordWord(cells);
  // Has to come before CompleteWord: if a word ends the level, ResetLocalData clears this list,
  // and a save after that would carry old ids into the next level.
  SaveData(kLevelLetters, ids);
  for (const std::string& word : completed) play->CompleteWord(word, true);
  EventCenter::Send(EventKeys::EventLetterTipSuccess, cells);
}

void AcAirShipManager::HandleGridItemsData(const LetterList& cells) {
  // An empty selection leaves the saved list as it was; a non-empty one replaces it.
  if (!cells.empty()) SaveData(kCurrentLocalLetters, IdsOf(cells));
}

// Word and letter events both lead here and may report the same cell. Taking its id off the list
// is what makes each coin pay once.
void AcAirShipManager::OnGirdItemSolve(const LetterList& cells) {
  auto coins = CurrentLocalLetters();
  if (!airShipUI_) return;
  if (cells.empty() || !coins || coins->empty()) return;
  for (const LetterDataBase* cell : cells) {
    if (std::erase(*coins, cell->LetterId()) == 0) continue;
    // The coin is in the bag before its flight begins, so an interrupted animation costs the
    // player nothing. The counter on screen is told later, when the coin lands.
    BagManager::Instance().AddItem(ItemId::Coin, 1, false, "air_ship_letter");
    airShipUI_->AddFlyItem(cell->LetterId());
  }
  SaveData(kCurrentLocalLetters, *coins);
}

void AcAirShipManager::OnWordCompleted(const EventObj& event) {
  const auto* text = event.Param1.If<std::string>();
  IGameData* level = Game().CurGameData();
  WordDataBase* word = IsNormalLevel() && text && level ? level->GetWordData(*text) : nullptr;
  if (word) OnGirdItemSolve(word->LetterDatas());
}

void AcAirShipManager::OnLetterCompleted(const EventObj& event) {
  if (const auto* cells = event.Param1.If<LetterList>(); cells && IsNormalLevel()) OnGirdItemSolve(*cells);
}

void AcAirShipManager::CollectItem(const EventObj& event) {
  if (const int* letterId = event.Param1.If<int>(); letterId && IsNormalLevel()) airShipUI_->CollectItem(*letterId);
}

void AcAirShipManager::OnWordWillShow(const EventObj& event) {
  const auto* cells = event.Param1.If<LetterList>();
  if (!cells || !IsNormalLevel()) return;
  // One sound is enough for the word, however many of its cells have a coin waiting to fly, so the
  // first match ends the loop.
  for (const LetterDataBase* cell : *cells) {
    if (airShipUI_->IsFlying(cell->LetterId())) {
      SoundManager::PlaySound("game_item_collect_01");
      return;
    }
  }
}

void AcAirShipManager::InitLevelAirShipData() {
  IGameData* level = Game().CurGameData();
  if (!IsNormalLevel() || !level) return;
  for (const int id : GetNumbers(kLevelLetters, 0, CheckedNumber::kMostId).value_or(std::vector<int>{})) {
    LetterDataBase* cell = level->GetLetterData(id);
    // Restores the revealed state when the level's data is built again. A cell already shown keeps
    // its state, and an id that the level does not have is passed over.
    if (cell && cell->GetLetterState() != LetterState::IS_SHOWN) cell->SetLetterState(LetterState::IS_AIR_SHIP);
  }
}

void AcAirShipManager::OnGridInitCompleted() {
  if (airShipUI_) airShipUI_->ClearData();  // the coins still flying were of the grid before
  if (!IsNormalLevel()) return;
  if (const auto coins = CurrentLocalLetters()) airShipUI_->InitLocalGridItems(*coins);
}

// Runs at the end of a level and on a language change, so that letter ids saved for one grid are
// not applied to another.
void AcAirShipManager::ResetLocalData() {
  ClearData(kCurrentLocalLetters);
  ClearData(kLevelLetters);
}

bool AcAirShipManager::IsContainAirShipItem(int letterId) const {
  const auto coins = CurrentLocalLetters();
  return coins && std::ranges::count(*coins, letterId) > 0;
}

bool AcAirShipManager::CanShowAirShipGridItem(int letterId) const {
  IGameData* level = Game().CurGameData();
  const LetterDataBase* cell = level ? level->GetLetterData(letterId) : nullptr;
  // A butterfly cell shows no coin, and neither does an id that the level lacks. The coin stays in
  // the saved list all the same, so it is still paid when the cell is solved.
  if (!cell || cell->GetLetterState() == LetterState::IS_BUTTERFLY) return false;
  // Nor on a letter that carries a weekend item.
  const auto* weekend = NewActivityManager::Instance().GetActivityManagerByType<WeekendCollectionManager>(
      NewActivityType::TYPE_WEEK_COLLECT);
  return !weekend || !weekend->IsCollectGrid(letterId);
}

// ---- Level completed, and the period average

void AcAirShipManager::OnLevelCompleted() {
  if (!IsNormalLevel()) return;
  // Counts normal levels only; OnChangeDay turns the count into the daily average and starts it
  // again from 0.
  SaveData("DCompleteLevelCountPeriod",
           GetNumber("DCompleteLevelCountPeriod", 0, CheckedNumber::kMostCount).value_or(0) + 1);
  ResetLocalData();
  airShipUI_->ClearData();
}

void AcAirShipManager::OnChangeDay() {
  SetAirshipUpgradePopShowTimes(0);
  SetAirshipCommonPopShowTimes(0);
  const int64_t last = GetNumber<int64_t>("DLastPeriodRefreshTime", -1, CheckedNumber::kLatestTime).value_or(-1);
  // On the first run there is no period to measure, so the configured default serves as the
  // average until one has passed.
  if (last == -1) {
    SaveData("DLastPeriodRefreshTime", ActivityClock::DayStart());
    SaveData("DAverageCompleteLevelCount", Topics().InfinityAirShipDefaultAverageLevel());
    return;
  }
  const int days = Topics().InfinityAirShipRefreshDays();
  const int64_t period = int64_t{days} * Tools::DAY_SECONDS;
  if (last + period >= ActivityClock::Now()) return;
  // The next period starts where the last one ended, not at the time of the check. With 7 days and
  // a check on day 9, it starts on day 7.
  SaveData("DLastPeriodRefreshTime", last + period);
  const int count = GetNumber("DCompleteLevelCountPeriod", 0, CheckedNumber::kMostCount).value_or(0);
  SaveData("DCompleteLevelCountPeriod", 0);
  // Rounded up: 17 levels in 7 days are 2.43 a day, saved as 3. A day count of 0 or less would
  // break the division and gives 1, and a period without levels is raised to 1 as well.
  const float average = days > 0 ? std::ceil(static_cast<float>(count) / static_cast<float>(days)) : 1.0f;
  SaveData("DAverageCompleteLevelCount", std::max(1, static_cast<int>(average)));
}

// ---- Item time

int64_t AcAirShipManager::ItemAddLeftTime() const {
  return GetNumber<int64_t>(kItemAddLeftTime, 0, CheckedNumber::kLatestTime).value_or(0);
}

// Grants add up and share one time stamp: 600 seconds pending plus 1800 give 2400, and the whole
// sum then counts as granted now.
void AcAirShipManager::OnItemAddInfinityAirShipLeftTime(int64_t seconds) {
  SaveData(kItemAddLeftTime, ItemAddLeftTime() + seconds);
  SaveData(kItemAddTime, ActivityClock::Now());
}

void AcAirShipManager::TryApplyItemAddInfinityAirShipLeftTime() {
  const int64_t seconds = ItemAddLeftTime();
  AirShipInfinity* infinity = GetAirShipInfinity();
  if (seconds < 1 || !infinity) return;
  const InfinityAirshipState state = infinity->CurrentState();
  // In these two states the pending time is left in the save, and a later call can apply it.
  if (state == InfinityAirshipState::Prepare || state == InfinityAirshipState::Wait2Activate) return;
  infinity->AddLeftTime(seconds);
  // Cleared right after the hand-over, or the next call would add the same seconds again.
  SaveData(kItemAddLeftTime, int64_t{0});
  EventCenter::Send(AirShipEvent::RefreshAirShipBtn);
}

void AcAirShipManager::ClearItemAddLeftTimeOnChangeDay() {
  // Pending item time lasts for the day that it was granted, across restarts and pauses.
  if (ItemAddLeftTime() > 0 &&
      Dates::DaysBetween(GetNumber<int64_t>(kItemAddTime, 0, CheckedNumber::kLatestTime).value_or(0),
                         ActivityClock::Now()) == 0) {
    return;
  }
  SaveData(kItemAddLeftTime, int64_t{0});
}

// ---- The home page

bool AcAirShipManager::CanShowNoticePop() const {
  const AirShipInfinity* infinity = GetAirShipInfinity();
  return Switch() && infinity && infinity->CanShowNoticePop();
}

void AcAirShipManager::ShowNoticePop() {
  if (AirShipInfinity* infinity = GetAirShipInfinity()) infinity->ShowNoticePop();
  LogToEs("airship_ui_show", {{"ui_airship", "first"}});
}

bool AcAirShipManager::CanShowReceiveAirShipPop() const {
  const AirShipInfinity* infinity = GetAirShipInfinity();
  return Switch() && infinity && infinity->CanShowReceivePanel();
}

void AcAirShipManager::ShowReceiveAirShipPop() {
  if (AirShipInfinity* infinity = GetAirShipInfinity()) infinity->ShowReceivePanel();
  LogToEs("airship_ui_show", {{"ui_airship", "claim"}});
}

bool AcAirShipManager::CanShowAirShipPreparePop() const {
  const AirShipInfinity* infinity = GetAirShipInfinity();
  return Switch() && infinity && infinity->CanShowAirShipPreparePop();
}

void AcAirShipManager::ShowAirShipPreparePop() {
  if (AirShipInfinity* infinity = GetAirShipInfinity()) infinity->ShowAirShipPreparePop();
  LogToEs("airship_ui_show", {{"ui_airship", "process"}});
}

bool AcAirShipManager::CanShowAirShipTimePanelInHome() const {
  return Switch() && BagManager::Instance().GetItemNum(ItemId::AirShipTime) >= 1;
}

void AcAirShipManager::ShowAirShipTimePanelInHome() { UI().ShowPanel<AirShipRewardPop>(true); }

bool AcAirShipManager::CanShowAirShipBtn() const {
  const AirShipInfinity* infinity = GetAirShipInfinity();
  return Switch() && CurPlayMode() != AirShipPlayMode::None && infinity && infinity->CanShowBtn();
}

void AcAirShipManager::AniDebugging() {
  IGameData* level = Game().CurGameData();
  if (!level) return;
  WordList words;
  for (WordDataBase& word : level->GetWords()) words.push_back(&word);
  // Sets the placement directly instead of through OnInitComplete, so this step neither saves ids
  // nor marks cells as revealed.
  airShipGirdItemData_ =
      std::make_shared<::AirShipGirdItemData>(static_cast<int>(words.size()), true, AirShipType::Common, words);
  UI().ShowPanel<AirShipAniPop>();
}

// ---- Analytics

void AcAirShipManager::LogToEs(std::string_view key, Analysis::Params appendInfo, int logLevel) const {
  Analysis::Params params;
  if (logLevel != 0) params["level"] = TopLevel();
  params.Merge(appendInfo);
  Analysis::Logger::Log(key, std::move(params), false, false, true);
}
