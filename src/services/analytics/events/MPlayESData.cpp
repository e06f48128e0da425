/*
 * Tracks a visit to a level as a series of stretches and turns it into analytics events. The base
 * class decides when a stretch begins and ends; the normal and daily modes supply what is stored,
 * reported and timed. Two clocks run side by side: the stretch time kept here and the level clock
 * of GameDataStatistics. The normal win event has to be sent before OnLevelComplete, which wipes
 * the stored duration that it reads.
 */
#include "services/analytics/events/MPlayESData.h"

#include "activities/core/ActivityFeature.h"
#include "core/EventCenter.h"
#include "economy/bag/BagManager.h"
#include "platform/Text.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/play/GameManager.h"
#include "remoteconfig/services/QvMain.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "services/analytics/events/GameDataStatistics.h"

using Analysis::Logger;
using Analysis::Params;

namespace {

// A limit per stretch, since ResetEsLogInfo puts currentStuckTimes_ back to 0, while
// allStuckTimes_ carries on from the saved count.
constexpr int kMostStuckEvents = 3;
constexpr int kShortestCountedWord = 3;

DPlayData& Play() { return DPlayData::Instance(); }
Word::GameDataStatistics& LevelClock() { return Word::GameDataStatistics::Instance(); }
const std::string& Language() { return MultiLanguageManager::Instance().GetCurLanguageType(); }
int CurLevel() { return GameManager::Instance().CurLevel(); }

Params CoinsField() { return {{"coins", BagManager::Instance().GetItemNum(ItemId::Coin)}}; }

/// The coins, and which of the level's words have been found.
Params ProgressFields() {
  std::vector<std::string> found, notFound;
  for (const auto& word : GameManager::Instance().CurGameData()->GetWords()) {
    (word.IsComplete() ? found : notFound).push_back(word.WordStr());
  }
  Params params = CoinsField();
  params["keyword_found"] = Text::Join(found, ",");
  params["keyword_not_found"] = Text::Join(notFound, ",");
  return params;
}

/// Adds the level's time, where it is known, and tells the remote-config SDK of the win.
void NoteWin(const char* name, int usedTime, Params& params) {
  // A usedTime of 0 counts as not known: the field is left out and the SDK gets no value instead
  // of 0.
  if (usedTime > 0) params["duration_time"] = usedTime;
  QvMain::Instance().LoggerAppEvent(name, usedTime > 0 ? std::optional<double>(usedTime) : std::nullopt);
}

}  // namespace

void MPlayESDataBase::LeaveGame() {
  // The exchange marks the level as left even if the player was only away, so a later
  // ResetEsLogInfo will not restart the level clock. Only a step out of Playing goes on to
  // OnStretchEnd, which keeps a stretch from being reported twice.
  if (std::exchange(presence_, Presence::Left) != Presence::Playing) return;
  OnStretchEnd();
  // The last word may still land while the window is without the focus.
  gameStartTime_ = Clock::UnixSeconds();
}

void MPlayESDataBase::AppDidEnterBackground(bool logEs) {
  if (!logEs || presence_ != Presence::Playing) return;
  LeaveGame();
  // LeaveGame has just set Left; Away replaces it so that ResetEsLogInfo resumes play on return.
  presence_ = Presence::Away;
}

void MPlayESDataBase::AppDidEnterForground(bool logEs) {
  ResetEsLogInfo();
  if (logEs) EsLogGameStartEvent();
}

void MPlayESDataBase::OnApplicationFocus(bool focus) { focus ? ResetEsLogInfo() : AppDidEnterBackground(false); }

int64_t MPlayESDataBase::GetCurrentDurationTime() const { return Clock::UnixSeconds() - gameStartTime_; }

// In a normal level, 100 stored seconds and 40 in this stretch give 140. OnStretchEnd stores the
// 140 and LeaveGame then restarts the stretch at 0, so the 40 are not counted twice.
int MPlayESDataBase::GetAllDurationTime() const {
  return Play().GameDutationTime() + static_cast<int>(GetCurrentDurationTime());
}

void MPlayESDataBase::ResetEsLogInfo() {
  currentStuckTimes_ = 0;
  allStuckTimes_ = Play().GameStuckTimes();
  hintSuccessCount_ = Play().HintsCount();
  gameStartTime_ = Clock::UnixSeconds();
  if (presence_ != Presence::Away) return;
  presence_ = Presence::Playing;
  // After a win the top level may already be the next one, which must not gather time before it is
  // entered.
  if (!won_) RestartLevelClock();
}

MPlayESData::MPlayESData() {
  EventCenter::AddListener(GameEventKeys::GameStart, this, &MPlayESData::OnGameStart);
  EventCenter::AddListener(EventKeys::EventWordCompleted, this, &MPlayESData::OnWordCompleted);
  EventCenter::AddListener(EventKeys::EventSpeltWrongWord, this, &MPlayESData::OnSpeltWrongWord);
}

void MPlayESData::EsLogGameStartEvent() {
  if (CurLevel() == Play().GameStartLevel()) return Logger::Log("game_continue", CoinsField());
  Logger::Log("game_start", CoinsField());
  Logger::Log("game_start", CoinsField(), /*toAppsFlyer=*/true);
  QvMain::Instance().LoggerAppEvent("game_start");
}

void MPlayESData::EsLogGameWinEvent(int usedTime) {
  Params params = CoinsField();
  params["stuck_count_win"] = allStuckTimes_;
  params["hint_success_win"] = hintSuccessCount_;
  params["duration_win"] = GetAllDurationTime();
  NoteWin("game_win", usedTime, params);
  params["last_word"] = lastWord_;
  params["wrong_times"] = wrongWords_.size();
  params["wrong_word"] = Text::Join(wrongWords_, ",");
  ActivityFeature::CallEach(&ActivityFeature::WinParams, params);
  // Read before the reset below, so that the next win counts only its own shuffles.
  params["shuffle_time"] = Play().ShuffleUseCount();
  Play().SetShuffleUseCount(0);
  Logger::Log("game_win", params);
}

void MPlayESData::OnLevelComplete() {
  // Once the win is marked, a later OnStretchEnd leaves the stored duration alone, so the next
  // level starts from 0.
  MPlayESDataBase::OnLevelComplete();
  Play().SetGameDutationTime(0);
  Play().SetGameStuckTimes(0);
  Play().SetHintsCount(0);
  Play().SetNeedMinusTime(0);
}

void MPlayESData::CheckLogEsGameStuck() {
  if (currentStuckTimes_ >= kMostStuckEvents) return;
  AddGameStuckCount();
  DoLogEsGameStuck();
}

void MPlayESData::AddGameStuckCount() {
  ++currentStuckTimes_;
  Play().SetGameStuckTimes(++allStuckTimes_);
}

void MPlayESData::DoLogEsGameStuck() const { Logger::Log("game_stuck", ProgressFields()); }

void MPlayESData::AddGameHintSuccessCount() { Play().SetHintsCount(++hintSuccessCount_); }

void MPlayESData::OnStretchEnd() {
  LevelClock().LeaveGame(Play().TopLevel(), Language(), GamePlayType::Normal);
  EsLogGameLeaveEvent();
  // After a win the stored total is the next level's.
  if (!IsWon()) Play().SetGameDutationTime(GetAllDurationTime());
}

void MPlayESData::RestartLevelClock() { LevelClock().EnterGame(Play().TopLevel(), Language(), GamePlayType::Normal); }

void MPlayESData::EsLogGameLeaveEvent() const {
  Params params = ProgressFields();
  params["hint_success_leave"] = hintSuccessCount_;
  params["stuck_count_leave"] = allStuckTimes_;
  params["duration_leave"] = GetCurrentDurationTime();
  params["all_duration_leave"] = GetAllDurationTime();
  Logger::Log("game_leave", params);
}

void MPlayESData::OnGameStart() {
  unCompletedWordNum_ = GameManager::Instance().CurGameData()->GetUnfinishedWordsNum();
  lastWord_.clear();
  wrongWords_.clear();
}

void MPlayESData::OnWordCompleted(const EventObj& event) {
  // Only the word that uses up the count is kept: with 2 unfinished words the first leaves 1 and
  // is skipped, and the second is stored. The count comes from OnGameStart.
  if (--unCompletedWordNum_ <= 0) lastWord_ = event.Param1.Or<std::string>("");
}

void MPlayESData::OnSpeltWrongWord(const EventObj& event) {
  const auto word = event.Param1.Or<std::string>("");
  // The length is in UTF-16 units: "ab" is dropped and "abc" is kept. A word misspelt twice is
  // listed twice.
  if (Text::Utf16Length(word) >= kShortestCountedWord) wrongWords_.push_back(word);
}

void MPlayEsDataDailyV2::EsLogGameWinEvent(int usedTime) {
  Params params = {{"levelId", CurLevel()}};
  NoteWin("game_win_daily", usedTime, params);
  Logger::Log("game_win_daily", params);
}

// Filed under the current level and the daily mode, apart from the normal level's time. Unlike
// there, no leave event is sent.
void MPlayEsDataDailyV2::OnStretchEnd() { LevelClock().LeaveGame(CurLevel(), Language(), GamePlayType::DailyV2); }

void MPlayEsDataDailyV2::RestartLevelClock() { LevelClock().EnterGame(CurLevel(), Language(), GamePlayType::DailyV2); }
