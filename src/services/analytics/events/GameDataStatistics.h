#pragma once

#include <map>

#include "core/Singleton.h"
#include "puzzle/model/GamePlayType.h"

namespace Word {

/// The seconds spent on each level, by play mode and language, kept across visits and restarts until it is won.
class GameDataStatistics : public Singleton<GameDataStatistics> {
 public:
  /// Starts the level's clock.
  void EnterGame(int level, std::string_view language, GamePlayType mode);
  /// Stops the clock and stores the level's total; does nothing while it stands.
  void LeaveGame(int level, std::string_view language, GamePlayType mode);
  /// Gives the level's total and forgets it.
  int CompleteLevel(int level, std::string_view language, GamePlayType mode);
  void ClearLevelData(int level, std::string_view language, GamePlayType mode);

 private:
  /// Adds the time since entering to the level's total, and stops the clock.
  int GetUsedTime(const std::string& levelKey);

  /// 0 while the clock stands.
  int64_t enterLevelTime_ = 0;
  std::map<std::string, int64_t> levelUsedTimeDic_;
};

}  // namespace Word
