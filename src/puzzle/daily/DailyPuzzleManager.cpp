/*
 * Maps each calendar day of the season to a level number, decides what a tap on that day may do,
 * and stores progress under text keys. A tap enters at TryEnterLevel, which remembers the day,
 * passes through TryUnlockLevel if the day must be unlocked first, and ends in EnterLevel, which
 * sets curLevel_ and starts the game. Values kept per level use curLevel_ in their key, so it must
 * be set before they are touched. A win arrives as an event and adds the day's collectibles to the
 * month's total, which decides the reward boxes. Month totals and box states also travel to and
 * from the server.
 */
#include "puzzle/daily/DailyPuzzleManager.h"

#include <algorithm>

#include "ads/AdSources.h"
#include "ads/GameAdManager.h"
#include "config/ItemId.h"
#include "config/topics/QvConfigManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "economy/shop/PopShopV1.h"
#include "level/daily/DailyCalendarPanel.h"
#include "platform/Text.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/daily/DailyPuzzleCollect.h"
#include "puzzle/model/ConfigTopic.h"
#include "puzzle/model/MLevelBase.h"
#include "puzzle/play/GameManager.h"
#include "resources/GameDynamicRes.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "ui/panel/UIManager.h"

namespace {

constexpr std::string_view kSource = "daily_puzzle";

const DailyTopics& Topics() { return QvConfigManager::Instance(); }

std::string Ymd(DateTime date) { return date.Format("yyyyMMdd"); }

bool Contains(const std::vector<int>& list, int value) { return std::ranges::find(list, value) != list.end(); }

/// To the event pipeline, AppsFlyer and Flurry.
void LogEvent(std::string_view name, Analysis::Params params = {}) {
  Analysis::Logger::Log(name, std::move(params), /*toAppsFlyer=*/true, /*toFirebase=*/false, /*toFlurry=*/true);
}

}  // namespace

DailyPuzzleManager::DailyPuzzleManager() : ADataPersistanceSingleton(std::string(ModuleKey)) {}

// Defined here, where DailyPuzzleCollect is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
DailyPuzzleManager::~DailyPuzzleManager() = default;

void DailyPuzzleManager::Init() {
  // The collectible doubles as the mark that Init has run, so a second call adds no second set of
  // listeners. With doubled listeners one win would add its collectibles to the month twice.
  if (dailyPuzzleCollect_) return;
  dailyPuzzleCollect_ = std::make_unique<DailyPuzzleCollect>();
  EventCenter::AddListener(EventKeys::EventOnDailyV2LevelAmend, this, &DailyPuzzleManager::OnLevelDataAmend);
  EventCenter::AddListener(EventKeys::EventOnDailyLevelComplete, this, &DailyPuzzleManager::OnLevelComplete);
  EventCenter::AddListener(EventKeys::EventPatchUserData2Client, this, &DailyPuzzleManager::OnPatchUserData);
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, this, &DailyPuzzleManager::OnLanguageChange);
}

// ---- The season

bool DailyPuzzleManager::IsDailyPuzzleOpen() const {
  // The season's dates play no part here: outside them the mode can be open while LevelState gives
  // Locked for every day.
  return Topics().DailyPuzzleV2Switch() && DPlayData::Instance().TopLevel() >= Topics().DailyPuzzleV2OpenLevel();
}

bool DailyPuzzleManager::IsDailyV2() { return GameManager::Instance().CurGamePlayType() == GamePlayType::DailyV2; }

DateTime DailyPuzzleManager::DailyStartDateTime() const { return Topics().DailyV2StartDate().Date(); }

DateTime DailyPuzzleManager::DailyEndDateTime() const { return Topics().DailyV2EndDate().Date(); }

// Both ends are compared at midnight, and the end day is already outside. With a season from 1
// March to 1 April, 1 March gives 0 + 1 = 1, 31 March gives 31, and 1 April gives -1.
int DailyPuzzleManager::GetLevelByDate(DateTime date) const {
  const DateTime day = date.Date(), start = DailyStartDateTime();
  if (day < start || day >= DailyEndDateTime()) return -1;
  return Dates::DaysBetween(start, day) + 1;
}

// The inverse of GetLevelByDate inside the season: with a start on 1 March, level 5 adds 4 days
// and gives 5 March.
DateTime DailyPuzzleManager::GetDateTimeByLevel(int level) const {
  const DateTime start = DailyStartDateTime();
  if (level < 1) return start;
  const DateTime day = start.AddDays(level - 1).Date();
  return day > DailyEndDateTime() ? DailyEndDateTime() : day;
}

// The order of the checks decides the state. Completed comes before today, so today's level once
// won is no longer offered, and today comes before the unlocked list, so today never needs an
// unlock. The date should be at midnight, as TryEnterLevel passes it, because it is compared with
// Today directly.
DailyLevelState DailyPuzzleManager::LevelState(DateTime date) const {
  const int level = GetLevelByDate(date);
  if (level < 1) return DailyLevelState::Locked;
  if (Contains(CompleteLevels(), level)) return DailyLevelState::Completed;
  const DateTime today = DateTime::Today();
  if (date == today) return DailyLevelState::LimitedTimeActive;
  if (Contains(UnlockLevels(), level)) return DailyLevelState::Active;
  return date < today ? DailyLevelState::WaitToActive : DailyLevelState::Locked;
}

// Repeats the checks of LevelState in the same order, so a change to one has to be made in the
// other, or the calendar would show a state that a tap does not follow.
std::vector<DailyLevelState> DailyPuzzleManager::GetDailyStatesByDateTime(int year, int month) const {
  // The lists are read once for the month rather than once a day; the states are the same.
  const std::vector<int> completed = CompleteLevels(), unlocked = UnlockLevels();
  const DateTime today = DateTime::Today();
  std::vector<DailyLevelState> states;
  for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
    const DateTime date(year, month, day);
    const int level = GetLevelByDate(date);
    if (level < 1) {
      states.push_back(DailyLevelState::Locked);
    } else if (Contains(completed, level)) {
      states.push_back(DailyLevelState::Completed);
    } else if (date == today) {
      states.push_back(DailyLevelState::LimitedTimeActive);
    } else if (Contains(unlocked, level)) {
      states.push_back(DailyLevelState::Active);
    } else {
      states.push_back(date < today ? DailyLevelState::WaitToActive : DailyLevelState::Locked);
    }
  }
  return states;
}

// Also false when today lies outside the season, since LevelState then gives Locked.
bool DailyPuzzleManager::IsTodayLevelComplete() const {
  return LevelState(DateTime::Today()) == DailyLevelState::Completed;
}

UnlockLevelMode DailyPuzzleManager::CurUnlockLevelMode() const { return Topics().DailyV2UnlockMode(); }

int DailyPuzzleManager::CurUnlockLevelModeCount() const { return Topics().DailyV2UnlockModeCount(); }

std::vector<int> DailyPuzzleManager::DailyPuzzleV2ItemCollectProgress() const {
  return Topics().DailyPuzzleV2ItemCollectProgress();
}

// ---- Playing a day

void DailyPuzzleManager::TryEnterLevel(DateTime date) {
  // The later steps take no date: the unlock, the ad's callback, EnterLevel and the win all read
  // the day from this field.
  currentClickDateTime_ = date.Date();
  const DailyLevelState state = LevelState(currentClickDateTime_);
  DailyV2Log(fmt::format("{} is {}", Ymd(currentClickDateTime_), NameOf(state)));
  switch (state) {
    case DailyLevelState::LimitedTimeActive:
    case DailyLevelState::Active:
      EnterLevel();
      break;
    case DailyLevelState::WaitToActive:
      TryUnlockLevel();
      break;
    case DailyLevelState::Completed:
    case DailyLevelState::Locked:
      DailyV2Log("that day cannot be played");
      break;
  }
}

void DailyPuzzleManager::TryUnlockLevel() {
  // An unlock that is paid for must be able to start its level.
  if (!CanPlayLevel(GetLevelByDate(currentClickDateTime_))) return;
  // EnterLevel calls this once curLevel_ is the new level. OnLevelDataAmend builds its keys from
  // curLevel_, so run earlier it would clear the progress of the level chosen before.
  const auto onUnlock = [this](int level) {
    RecordUnlockLevel(level, true);
    OnLevelDataAmend();
  };
  const UnlockLevelMode mode = CurUnlockLevelMode();
  switch (mode) {
    case UnlockLevelMode::Ad:
      // With an ad the level is entered from the onFinished callback, not from here.
      GameAdManager::Instance().ShowRewardedAd(this, RewardSource::DailyPuzzleV2,
                                               {.onFinished = [this] { OnAdRewardSuccess(); }});
      return;
    case UnlockLevelMode::Diamond:
    case UnlockLevelMode::Coin: {
      const int item = mode == UnlockLevelMode::Diamond ? ItemId::Diamond : ItemId::Coin;
      const int price = CurUnlockLevelModeCount();
      // When the cost is not met the shop opens and nothing is recorded, so the day stays
      // WaitToActive and can be tapped again.
      if (!BagManager::Instance().CostItem(item, price, true, true, kSource)) {
        UI().ShowPanel<PopShopV1>();
        return;
      }
      EsUnlockLevel(static_cast<int>(mode), price);
      EnterLevel(onUnlock);
      return;
    }
  }
  DailyV2Log(fmt::format("no unlock of the kind {}", static_cast<int>(mode)));
}

// Reports a count of 1, for one ad, where the paid kinds report their price. The level comes from
// the remembered day inside EnterLevel.
void DailyPuzzleManager::OnAdRewardSuccess() {
  EsUnlockLevel(static_cast<int>(UnlockLevelMode::Ad), 1);
  EnterLevel([this](int level) {
    RecordUnlockLevel(level, true);
    OnLevelDataAmend();
  });
}

// Tries to build the level from its bank record and drops the result. TryUnlockLevel asks before
// any cost is taken, and EnterLevel asks again because it is also reached without an unlock.
bool DailyPuzzleManager::CanPlayLevel(int level) const {
  if (level < 1) return false;
  if (MLevelBase::FromRecord(level, ConfigTopic::GetDailyLevelDataByLevel(level))) return true;
  Logging::Error("The daily level {} of {} is not in the bank", level, Ymd(currentClickDateTime_));
  return false;
}

void DailyPuzzleManager::EnterLevel(std::function<void(int)> onUnlock) {
  const int level = GetLevelByDate(currentClickDateTime_);
  DailyV2Log(fmt::format("enter {} as level {}", Ymd(currentClickDateTime_), level));
  if (level < 0 || !CanPlayLevel(level)) return;
  if (GameManager::Instance().GameStarted()) {
    Logging::Warn("The daily level {} waits: another level is being played", level);
    return;
  }
  // The order matters from here on. curLevel_ names the keys that onUnlock clears, and the game
  // must start after that, because the play mode reads its level and saved progress through this
  // manager.
  curLevel_ = level;
  if (onUnlock) onUnlock(level);
  UI().HidePanel<DailyCalendarPanel>();
  GameManager::Instance().OnGameStart(GamePlayType::DailyV2);
  LogEvent("daily_puzzle_pro_play");
}

// Adds or removes one level and writes only on a change, so adding a level twice keeps one entry
// and removing an absent one does nothing.
void DailyPuzzleManager::RecordUnlockLevel(int level, bool add) {
  std::vector<int> levels = UnlockLevels();
  const bool present = Contains(levels, level);
  if (add && !present) {
    levels.push_back(level);
  } else if (!add && present) {
    std::erase(levels, level);
  } else {
    return;
  }
  SetUnlockLevels(levels);
}

void DailyPuzzleManager::OnLevelComplete() {
  // The play mode is checked because curLevel_ and the remembered day keep their last values after
  // a daily level, and another mode must not count a win for them.
  if (!IsDailyV2()) return;
  RecordUnlockLevel(curLevel_, false);
  std::vector<int> completed = CompleteLevels();
  // GameDataDailyV2 can add the same level to this list, so either one may come first without a
  // duplicate.
  if (!Contains(completed, curLevel_)) {
    completed.push_back(curLevel_);
    SetCompleteLevels(completed);
  }
  // The day's count is added to the month of the tapped day, not of today: a missed day of March
  // won in April counts for March. With 18 stored and 5 gathered, the month becomes 23.
  const int n = GetLevelCollectItemCount(currentClickDateTime_);
  const int year = currentClickDateTime_.Year(), month = currentClickDateTime_.Month();
  const int old = GetDailyCollectCountMonth(year, month);
  LogItemProgressToEs(currentClickDateTime_, old, old + n);
  SetDailyCollectCountMonth(year, month, old + n);
  const bool today = Dates::DaysBetween(currentClickDateTime_, DateTime::Today()) == 0;
  LogEvent("daily_puzzle_pro_completed",
           {{"d_date", Ymd(currentClickDateTime_)}, {"type", today ? "today" : "unlocked"}, {"sun", n}});
}

// Gives nullopt when no level was ever entered, but an empty list when all entered ones are won.
std::optional<std::vector<DateTime>> DailyPuzzleManager::GetInProgressLevel() const {
  const std::vector<int> entered = AllEnterLevel();
  if (entered.empty()) return std::nullopt;
  const std::vector<int> completed = CompleteLevels();
  std::vector<DateTime> days;
  for (const int level : entered) {
    if (!Contains(completed, level)) days.push_back(GetDateTimeByLevel(level));
  }
  return days;
}

// Sets the day counts of unfinished levels back to 0. Month totals are left alone, as they take in
// a day's count only at its win.
void DailyPuzzleManager::OnLanguageChange() {
  OnLevelDataAmend();
  for (const DateTime day : GetInProgressLevel().value_or(std::vector<DateTime>{})) SetCollectItemCount(day, 0);
}

// Clears the level in curLevel_ alone. The day's collectible count is stored by date and the
// question digest has its own key, so both stay.
void DailyPuzzleManager::OnLevelDataAmend() {
  SetLevelCompleteWords({});
  SetLevelHintLetters({});
  SetLevelLevelExtraWords({});
  SetLevelRecentLevelWordList({});
  SetDailyCollectItemId(-1);
}

std::string DailyPuzzleManager::BgId() {
  switch (DateTime::Today().Month()) {
    case 12:
    case 1:
    case 2:
      return "4_1";
    case 3:
    case 4:
    case 5:
      return "1_1";
    case 6:
    case 7:
    case 8:
      return "2_1";
    default:
      return "3_1";
  }
}

std::string DailyPuzzleManager::GetBgPath() { return std::string(GameDynamicRes::DailyV2BgPath) + BgId(); }

// ---- Stored values

std::string DailyPuzzleManager::KeyLevel(std::string_view valueKey) const {
  return fmt::format("{}_{}", valueKey, curLevel_);
}

std::string DailyPuzzleManager::KeyDate(std::string_view valueKey, std::string_view date) {
  return fmt::format("{}_{}", valueKey, date);
}

bool DailyPuzzleManager::DailyBtnClickToday() const {
  return GetData(KeyDate("DDailyBtnClick", DateTime::Today().ToString()), false);
}

void DailyPuzzleManager::SetDailyBtnClickToday(bool clicked) {
  SaveData(KeyDate("DDailyBtnClick", DateTime::Today().ToString()), clicked);
}

int DailyPuzzleManager::GetLevelCollectItemCount(DateTime date) const {
  return GetData(KeyDate("DLevelCollectItemCount", Ymd(date)), 0);
}

void DailyPuzzleManager::AddLevelCollectItemCount(DateTime date, int n) {
  SetCollectItemCount(date, GetLevelCollectItemCount(date) + n);
}

void DailyPuzzleManager::SetCollectItemCount(DateTime date, int n) {
  SaveData(KeyDate("DLevelCollectItemCount", Ymd(date)), n);
}

// ---- The months

std::string DailyPuzzleManager::MonthKey(int year, int month) { return Ymd(DateTime(year, month, 1)); }

int DailyPuzzleManager::GetDailyCollectCountMonth(int year, int month) const {
  return GetData(KeyDate("DDailyCollectCountMonth", MonthKey(year, month)), 0);
}

// Takes the new total, not an amount to add. The upload uses the same key as the local value, so
// the server's copy can be matched on return.
void DailyPuzzleManager::SetDailyCollectCountMonth(int year, int month, int count) {
  const std::string key = KeyDate("DDailyCollectCountMonth", MonthKey(year, month));
  SaveData(key, count);
  UploadDate2Server(UserDataModule::DailyV2ItemsProgress, key, std::to_string(count));
}

int DailyPuzzleManager::GetDailyRewardState(int year, int month, int box) const {
  return GetData(fmt::format("DDailyRewardState_{}_{}", MonthKey(year, month), box), 0);
}

void DailyPuzzleManager::SetDailyRewardState(int year, int month, int box, int state) {
  const std::string key = fmt::format("DDailyRewardState_{}_{}", MonthKey(year, month), box);
  SaveData(key, state);
  UploadDate2Server(UserDataModule::DailyV2RewardedState, key, std::to_string(state));
}

// With thresholds 10, 20, 40 and a total of 25, boxes 0 and 1 can be taken, box 2 is short, and
// box 3 has no threshold. A box in state 1 is refused before the total is looked at.
bool DailyPuzzleManager::IsBoxCanReceive(int year, int month, int box) const {
  if (GetDailyRewardState(year, month, box) == 1) return false;
  const std::vector<int> thresholds = DailyPuzzleV2ItemCollectProgress();
  // A served list shorter than the boxes leaves the boxes beyond it shut.
  if (box < 0 || box >= static_cast<int>(thresholds.size())) return false;
  return GetDailyCollectCountMonth(year, month) >= thresholds[box];
}

bool DailyPuzzleManager::HasRewardNeedToReceive() const {
  for (const DateTime month : Dates::MonthDateBetween(DailyStartDateTime(), DailyEndDateTime())) {
    for (int box = 0; box < RewardBoxCount; ++box) {
      if (IsBoxCanReceive(month.Year(), month.Month(), box)) return true;
    }
  }
  return false;
}

// The lower bound is strict and the upper one is not, so a threshold is reported by the win that
// reaches it and not by the next. Going from 18 to 23 reports a threshold of 20; going from 23 to
// 27 does not.
void DailyPuzzleManager::LogItemProgressToEs(DateTime date, int oldTotal, int newTotal) const {
  const std::vector<int> thresholds = DailyPuzzleV2ItemCollectProgress();
  for (size_t i = 0; i < thresholds.size(); ++i) {
    if (oldTotal < thresholds[i] && thresholds[i] <= newTotal) {
      LogEvent("daily_puzzle_pro_reward_on", {{"num", static_cast<int>(i) + 1}, {"d_month", date.Format("yyyyMM")}});
    }
  }
}

// ---- The user-data sync

LocalData DailyPuzzleManager::GetLocalData() {
  // Covers all months and boxes of the season, with 0 for values never stored. Ymd(d) equals
  // MonthKey only for a first day of the month, and the keys here must match those of the setters.
  LocalData data;
  for (const DateTime d : Dates::MonthDateBetween(DailyStartDateTime(), DailyEndDateTime())) {
    for (int box = 0; box < RewardBoxCount; ++box) {
      AddServerItem(fmt::format("DDailyRewardState_{}_{}", Ymd(d), box),
                    std::to_string(GetDailyRewardState(d.Year(), d.Month(), box)), UserDataModule::DailyV2RewardedState,
                    data, ValueReach{0, 1});
    }
    AddServerItem(KeyDate("DDailyCollectCountMonth", Ymd(d)),
                  std::to_string(GetDailyCollectCountMonth(d.Year(), d.Month())), UserDataModule::DailyV2ItemsProgress,
                  data, kMonthCollectReach);
  }
  return data;
}

void DailyPuzzleManager::AddServerItem(const std::string& key, const std::string& value, UserDataModule module,
                                       LocalData& data, ValueReach reach) {
  data[key] = {module, value, reach};
}

void DailyPuzzleManager::OnPatchUserData(const EventObj& event) {
  const auto* module = event.Param1.If<UserDataModule>();
  if (!module || (*module != UserDataModule::DailyV2ItemsProgress && *module != UserDataModule::DailyV2RewardedState))
    return;
  for (const auto& [key, valueText] : event.Param2.Or(UserDataTexts{})) {
    const std::vector<std::string> parts = Text::Split(key, '_');
    const std::optional<int> value = Text::ParseInt(valueText);
    // The number of parts tells the two kinds of key apart: a month's total has a name and a date,
    // a box state has a box number as well.
    const size_t wanted = *module == UserDataModule::DailyV2ItemsProgress ? 2 : 3;
    if (parts.size() != wanted) continue;
    const std::optional<DateTime> date = DateTime::ParseExact(parts[1], "yyyyMMdd");
    // A total has no box, so 0 stands in and the check below passes.
    const std::optional<int> box = wanted == 3 ? Text::ParseInt(parts[2]) : std::optional(0);
    if (!value || !date || !box) {
      Logging::Error("The server's daily value {}={} is ignored", key, valueText);
      continue;
    }
    // Both setters store the value and send it out again as an upload.
    if (wanted == 2) {
      SetDailyCollectCountMonth(date->Year(), date->Month(), *value);
    } else {
      SetDailyRewardState(date->Year(), date->Month(), *box, *value);
    }
  }
  // Sent once after the whole batch, even if some entries were skipped, so listeners find the
  // accepted values already stored.
  EventCenter::Send(EventKeys::DailyPuzzelDateSever2Client);
}

void DailyPuzzleManager::UploadDate2Server(UserDataModule module, const std::string& key, const std::string& value) {
  EventCenter::Send(EventKeys::EventUploadUserData2Server, module, UserDataTexts{{key, value}});
}

// ---- Analytics

void DailyPuzzleManager::EsFirstEnterLevel() const {
  LogEvent("daily_puzzle_pro_start", {{"d_date", Ymd(currentClickDateTime_)}});
}

void DailyPuzzleManager::EsUnlockLevel(int kind, int count) const {
  LogEvent("daily_puzzle_pro_unlocked",
           {{"d_date", Ymd(currentClickDateTime_)}, {"d_currency", kind}, {"d_num", count}});
}

void DailyPuzzleManager::DailyV2Log(std::string_view text) { Logging::Debug("DailyV2Log:{}", text); }
