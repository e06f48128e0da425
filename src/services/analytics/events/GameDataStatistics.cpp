/*
 * Keeps a running total of seconds per level in a map backed by Prefs. Entering starts one shared
 * clock, and leaving or completing adds the elapsed time to the total through GetUsedTime. The
 * entry time is saved too, so a win after a restart can still count the visit.
 */
#include "services/analytics/events/GameDataStatistics.h"

#include "core/Logging.h"
#include "platform/Prefs.h"

namespace Word {
namespace {

std::string LevelTimeKey(int level, std::string_view language, GamePlayType mode) {
  return fmt::format("ClearanceTime_{}_{}_{}", language, level, NameOf(mode));
}

std::string EnterTimeKey(int level, std::string_view language, GamePlayType mode) {
  return fmt::format("GameDataStatistics_{}_{}_{}", NameOf(mode), language, level);
}

}  // namespace

void GameDataStatistics::EnterGame(int level, std::string_view language, GamePlayType mode) {
  enterLevelTime_ = Clock::UnixSeconds();
  Prefs::SetInt(EnterTimeKey(level, language, mode), static_cast<int>(enterLevelTime_));
}

void GameDataStatistics::LeaveGame(int level, std::string_view language, GamePlayType mode) {
  if (enterLevelTime_ == 0) return Logging::Debug(" LevelGame enterTime is 0");
  const std::string key = LevelTimeKey(level, language, mode);
  Prefs::SetInt(key, GetUsedTime(key));
  // Or CompleteLevel could count this visit again.
  Prefs::DeleteKey(EnterTimeKey(level, language, mode));
}

int GameDataStatistics::CompleteLevel(int level, std::string_view language, GamePlayType mode) {
  // After a restart the member is 0, so the saved entry time takes its place.
  if (enterLevelTime_ == 0) enterLevelTime_ = Prefs::GetInt(EnterTimeKey(level, language, mode));
  const std::string key = LevelTimeKey(level, language, mode);
  const int seconds = GetUsedTime(key);
  Logging::Debug("CompleteLevel {0} {1}", key, seconds);
  levelUsedTimeDic_.erase(key);
  Prefs::DeleteKey(key);
  return seconds;
}

void GameDataStatistics::ClearLevelData(int level, std::string_view language, GamePlayType mode) {
  const std::string key = LevelTimeKey(level, language, mode);
  if (!levelUsedTimeDic_.contains(key)) Prefs::SetInt(key, 0);
  levelUsedTimeDic_[key] = 0;
}

int GameDataStatistics::GetUsedTime(const std::string& levelKey) {
  // Prefs seeds the map on the first use of a key; after that the map's value wins. With 100
  // stored and 40 seconds since entry, the total becomes 140.
  int64_t& total = levelUsedTimeDic_.try_emplace(levelKey, Prefs::GetInt(levelKey)).first->second;
  // A device clock set back during the visit would give a negative span, which counts as 0.
  if (enterLevelTime_ > 0) total += std::max<int64_t>(0, Clock::UnixSeconds() - enterLevelTime_);
  enterLevelTime_ = 0;
  return static_cast<int>(total);
}

}  // namespace Word
