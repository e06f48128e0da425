/*
 * Keeps the player's position as the number of completed level groups plus a level, counted from
 * 1, within the next group. UpdateLevelInfo turns these two stored values into `baseLevel_` and
 * `level_`, whose sum is TopLevel, so it must run after the group count changes. Purchases and
 * backend patches meet in ResetCostInfo, which stores the totals and announces them. The remaining
 * methods are counters and logs with the level number in their key.
 */
#include "save/DPlayData.h"

#include <algorithm>

#include "config/ConfigChapterList.h"
#include "config/ItemId.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "core/Tools.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "save/SettingsX.h"

namespace {

constexpr std::string_view kHintsData = "use_hint_times_for_level";
constexpr std::string_view kLeaveCounts = "game_level_leave_data";

std::string HintUseKey(int level, HINT_BTN_TYPE kind) {
  return fmt::format("user_{}_hint_{}_use", level, ItemIdConvertUtil::HintType2ItemId(kind));
}
std::string QuestionDigestKey(int level) { return fmt::format("LevelQuestionMD5_{}", level); }
std::string LanguageQuestionKey(const std::string& language) { return "QvLanguageQuestionTest_" + language; }

/// The level logs are stored without the module's prefix.
std::string LevelLogKey(std::string_view log, int level) { return fmt::format("user_level_{}_log_{}", log, level); }

int Now() { return static_cast<int>(Tools::GetCurrentTimeUnix()); }

/// The backend's value for `key`, if it sent one that parses.
template <class T>
std::optional<T> Patched(const UserDataTexts& values, const char* key, std::optional<T> (*parse)(std::string_view)) {
  const auto text = values.find(key);
  if (text == values.end()) return std::nullopt;
  const auto value = parse(text->second);
  // A number that parses as infinity or NaN is refused like unreadable text, while a key that was
  // not sent is passed over without a log line.
  if (value && std::isfinite(static_cast<double>(*value))) return value;
  Logging::Error("Ignored the backend's {}: \"{}\" is not a number", key, text->second);
  return std::nullopt;
}

}  // namespace

void DPlayData::Init() {
  UpdateLevelInfo(false);
  EventCenter::AddListener(EventKeys::EventPatchUserData2Client, this, [this](const EventObj& event) {
    const auto* module = event.Param1.If<UserDataModule>();
    const auto* values = event.Param2.If<UserDataTexts>();
    if (module && values) OnPatchUserData(*module, *values);
  });
  // The day listener below resets the count only while the game runs. This check covers a day that
  // changed while it was closed.
  if (!Dates::IsToday(LastWinTime())) SetTodayGameWinTimes(0);
  TimerManager::Instance().AddCrossNatureDayListener(this, "DPlayCrossNatureDay", [this] { SetTodayGameWinTimes(0); });
}

bool DPlayData::ExceedTopLevel() const { return ConfigChapterList::GetMaxLevelId() < TopLevel(); }

std::optional<std::string> DPlayData::GetTopLevelGroupSequence() const {
  const auto& sequence = ConfigChapterList::GetLevelGroupSequence();
  const size_t completed = CompletedLevelGroupCount();
  if (completed >= sequence.size()) return std::nullopt;
  // The number of completed groups is also the index of the next one: with 2 complete, sequence[2]
  // is the third group.
  return sequence[completed];
}

int DPlayData::GetLevelByLevelGroupAndLevelIndex(int groupIndex, int levelIndex) const {
  const auto& sequence = ConfigChapterList::GetLevelGroupSequence();
  // An index past the end falls back to the last group. A negative index or an empty sequence
  // makes at() throw.
  const int index = std::min(groupIndex, static_cast<int>(sequence.size()) - 1);
  return levelIndex + ConfigChapterList::GetBaseLevel(sequence.at(index));
}

void DPlayData::IncrementLevel() {
  // `baseLevel_` stays, so after a group's last level `level_` stands one past the group until
  // RecordLevelGroupComplete runs. With base 20 and ten levels, 20 + 10 becomes 20 + 11, and then
  // 30 + 1, which is the same TopLevel.
  SetCurrentLevelGroupLevel(level_ + 1);
  CheckFinishedAllLevels();
}

void DPlayData::RecordLevelGroupComplete() {
  // The count must rise first, because UpdateLevelInfo looks up the new current group by it.
  SetCompletedLevelGroupCount(CompletedLevelGroupCount() + 1);
  UpdateLevelInfo(true);
}

int DPlayData::GetLevelGroupCompleteTime(int groupIndex) const {
  const auto times = GroupCompleteTimes();
  if (times.empty() || groupIndex < 0) {
    Logging::Error("Level group {} has no completion time", groupIndex);
    return 0;
  }
  return times[std::min<size_t>(groupIndex, times.size() - 1)];
}

void DPlayData::SetCompletedLevelGroupCount(int count) {
  auto times = GroupCompleteTimes();
  // Growing stamps the added groups with the present time, so going from 2 to 5 adds three equal
  // times. Shrinking drops the latest entries and keeps the earlier times.
  times.resize(std::max(count, 0), Now());
  SetGroupCompleteTimes(times);
}

void DPlayData::SetCurrentLevelGroupLevel(int level) {
  level_ = level;
  SetStoredLevel(level);
}

void DPlayData::UpdateLevelInfo(bool resetLevel) {
  if (resetLevel) SetStoredLevel(1);
  level_ = StoredLevel();
  CheckFinishedAllLevels();
  if (const auto group = GetTopLevelGroupSequence()) {
    const auto [first, last] = ConfigChapterList::GetLevelGroupRangeBySequence(*group);
    baseLevel_ = first - 1;
    // Holds the level inside its group when the stored one lies beyond it, for instance after
    // IncrementLevel without RecordLevelGroupComplete. For levels 21 to 30 the base is 20, and a
    // stored 12 becomes 10, so TopLevel is 30. Only the member is capped; the store keeps 12.
    level_ = std::min(level_, last - baseLevel_);
  } else {
    // With all groups complete and the level reset to 1, TopLevel is one past the last configured
    // level, which is what ExceedTopLevel tests.
    baseLevel_ = ConfigChapterList::GetMaxLevelId();
  }
}

bool DPlayData::MoveToLevel(int level) {
  const DataLevelgroup* group = ConfigChapterList::GetLevelGroupItemByLevel(level);
  if (!group) return false;
  const auto& groups = ConfigChapterList::GetLevelGroupList();
  // The group's index equals the number of groups before it. This relies on the group list having
  // the same order as the sequence that GetTopLevelGroupSequence indexes.
  SetCompletedLevelGroupCount(static_cast<int>(std::ranges::find(groups, group) - groups.begin()));
  // Levels in a group count from 1: level 25 in a group with BaseLevel 21 is stored as 5.
  // UpdateLevelInfo then has to recompute `baseLevel_`, which still belongs to the old group.
  SetCurrentLevelGroupLevel(level - group->BaseLevel + 1);
  UpdateLevelInfo(false);
  return true;
}

void DPlayData::CheckFinishedAllLevels() { allLevelGroupFinished_ = !GetTopLevelGroupSequence(); }

void DPlayData::ResetRewardAdLetterState() {
  SetTopLevelRewardAdLetterId(-1);
  SetTopLevelSpeltWrongTimes(0);
  SetTopLevelRewardAdTriggerTimes(0);
}

void DPlayData::ResetMianPlayLevelData() {
  SetTopLevelProgressHint({});
  SetTopLevelProgressExtra({});
  SetTopLevelProgressAllWords({});
  SetTopLevelGetByRewardAd({});
  SetTopLevelGetByStrategyReward({});
  SetRecentLevelAllWords({});
  ResetRewardAdLetterState();
}

void DPlayData::AddTodayGameWinTimes() {
  // Init compares this time with today to decide whether the count still holds.
  SetLastWinTime(Now());
  SetTodayGameWinTimes(TodayGameWinTimes() + 1);
}

// The hint is booked under TopLevel at the time of the call, so it must come before IncrementLevel
// to count for the level being played.
void DPlayData::OnHintUseSuccess(HINT_BTN_TYPE kind) { Increment(HintUseKey(TopLevel(), kind)); }

int DPlayData::GetLevelHintUseCount(int level, HINT_BTN_TYPE kind) const { return Read<int>(HintUseKey(level, kind)); }

Json DPlayData::HintsData() const { return ReadObject(kHintsData); }

void DPlayData::SetHintsData(const Json& data) { WriteObject(kHintsData, data); }

int DPlayData::GetGameLeaveCount(int level) const {
  return JsonMember<int>(ReadObject(kLeaveCounts), std::to_string(level)).value_or(0);
}

void DPlayData::IncrementGameLeaveCount(int level) {
  Json counts = ReadObject(kLeaveCounts);
  const std::string name = std::to_string(level);
  // A level without an entry starts from 0, so its first leave stores 1. The whole object is read
  // and written back each time.
  counts[name] = JsonMember<int>(counts, name).value_or(0) + 1;
  WriteObject(kLeaveCounts, counts);
}

bool DPlayData::IsGameLevelFinished(int level) const { return std::ranges::count(FinishedLevels(), level) > 0; }

void DPlayData::SaveFinishedGameLevel(int level) {
  auto levels = FinishedLevels();
  // A level finished twice is listed twice, which IsGameLevelFinished tolerates by testing for
  // more than 0 matches.
  levels.push_back(level);
  SetFinishedLevels(levels);
}

bool DPlayData::GetLevelConfigIsDynamicComplex(int level) const {
  return SettingsX::GetBool(LevelLogKey("config", level));
}

void DPlayData::SetLevelConfigIsDynamicComplex(int level, bool dynamic) {
  SettingsX::SetBool(LevelLogKey("config", level), dynamic);
}

// Complexity and cost time go straight to Prefs, while the dynamic flag above goes through
// SettingsX. Getter and setter must stay on the same store.
int DPlayData::GetLevelComplex(int level) const { return Prefs::GetInt(LevelLogKey("complex", level)); }

void DPlayData::SetLevelComplex(int level, int complexity) { Prefs::SetInt(LevelLogKey("complex", level), complexity); }

int DPlayData::GetLevelCostTime(int level) const { return Prefs::GetInt(LevelLogKey("cost_time", level)); }

void DPlayData::SetLevelCostTime(int level, int seconds) { Prefs::SetInt(LevelLogKey("cost_time", level), seconds); }

std::string DPlayData::GetLevelQuestionMD5(int level) const { return Read<std::string>(QuestionDigestKey(level)); }

void DPlayData::SetLevelQuestionMD5(int level, const std::string& digest) {
  Write<std::string>(QuestionDigestKey(level), digest);
}

std::string DPlayData::GetQvLanguageQuestion(const std::string& language) const {
  return Read<std::string>(LanguageQuestionKey(language));
}

void DPlayData::SetQvLanguageQuestion(const std::string& language, const std::string& questionSet) {
  Write<std::string>(LanguageQuestionKey(language), questionSet);
}

void DPlayData::AddCost(float amount) {
  // Written as a negation so that NaN is turned away too; `amount <= 0` would let it through into
  // the totals.
  if (!(amount > 0)) return;
  SetMaxCost(std::max(MaxCost(), amount));
  SetTotalCostTimes(TotalCostTimes() + 1);
  ResetCostInfo(TotalCost() + amount, Tools::GetCurrentTimeUnix());
  // ResetCostInfo has already stored the new totals, so the upload carries the sums including this
  // purchase, not the single amount.
  EventCenter::Send(EventKeys::EventUploadUserData2Server, UserDataModule::Cost,
                    UserDataTexts{{SyncDataKeys::TotalCost, Text::ToString(TotalCost())},
                                  {SyncDataKeys::LastCostTime, Text::ToString(LastCostTime())}});
}

void DPlayData::AddLocalizedPrice(float price) {
  if (price > 0) SetTotalLocalizedPrice(TotalLocalizedPrice() + price);
}

void DPlayData::ResetCostInfo(float totalCost, int64_t lastCostTime) {
  SetTotalCost(totalCost);
  SetLastCostTime(lastCostTime);
  // Sent after both values are stored, so listeners read a matching pair. No upload is sent from
  // here, which keeps a backend patch from being echoed back to the server.
  EventCenter::Send(PlayDataEvents::CostInfoChange);
}

LocalData DPlayData::GetLocalData() {
  // 0 before the first level is won, one past the last once all are.
  const ValueReach levels{0, int64_t{ConfigChapterList::GetMaxLevelId()} + 1};
  return {{SyncDataKeys::LevelProgressMain, {UserDataModule::LevelProgressNormal, TopLevelMain(), levels}},
          {SyncDataKeys::TotalCost, {UserDataModule::Cost, TotalCost()}},
          {SyncDataKeys::LastCostTime, {UserDataModule::Cost, LastCostTime()}}};
}

void DPlayData::OnPatchUserData(UserDataModule module, const UserDataTexts& values) {
  if (module == UserDataModule::LevelProgressNormal) {
    // Only TopLevelMain is overwritten; the completed groups and the level behind TopLevel stay as
    // they are.
    if (const auto level = Patched(values, SyncDataKeys::LevelProgressMain, Text::ParseInt)) SetTopLevelMain(*level);
  } else if (module == UserDataModule::Cost) {
    // A value that is absent or refused falls back to the stored one, so a patch with only the
    // total keeps the last purchase time. CostInfoChange is sent in either case.
    ResetCostInfo(Patched(values, SyncDataKeys::TotalCost, Text::ParseFloat).value_or(TotalCost()),
                  Patched(values, SyncDataKeys::LastCostTime, Text::ParseLong).value_or(LastCostTime()));
  }
}
