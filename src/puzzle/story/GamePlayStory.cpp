/*
 * Connects the shared mode flow to StoryPuzzleManager, which holds the current level, the grid
 * digest and the list of entered levels. On entry the base prepares everything and the start is
 * logged afterwards. On a win the clock is stopped and its seconds are reported, and the last step
 * announces the win through a single event.
 */
#include "puzzle/story/GamePlayStory.h"

#include "ads/ivt/IVTPreventionManager.h"
#include "core/EventCenter.h"
#include "puzzle/model/ConfigTopic.h"
#include "puzzle/story/GameDataStory.h"
#include "puzzle/story/StoryPuzzleManager.h"
#include "services/analytics/Logger.h"

namespace {

StoryPuzzleManager& Story() { return StoryPuzzleManager::Instance(); }

}  // namespace

std::optional<MLevelBase> GamePlayStory::GetLevelData() const {
  const int level = Story().CurLevel();
  return MLevelBase::FromRecord(level, ConfigTopic::GetStoryLevelDataByLevel(level));
}

std::unique_ptr<GameDataBase> GamePlayStory::InitPlayData() { return std::make_unique<GameDataStory>(); }

std::string GamePlayStory::StoredQuestionMD5() const { return Story().LevelQuestionMD5(); }

void GamePlayStory::StoreQuestionMD5(const std::string& digest) { Story().SetLevelQuestionMD5(digest); }

std::vector<int> GamePlayStory::EnteredLevels() const { return Story().AllEnterLevel(); }

void GamePlayStory::StoreEnteredLevels(const std::vector<int>& levels) { Story().SetAllEnterLevel(levels); }

void GamePlayStory::OnLevelEnter(GamePlayType type, MLevelBase level, std::unique_ptr<IGameView> view) {
  GamePlayModeBase::OnLevelEnter(type, std::move(level), std::move(view));
  // The log follows the base entry because PlayedLevel reads the data made there, and the level
  // argument has been moved away.
  Analysis::Logger::Log("story_game_start", {{"story_level", PlayedLevel()}}, false, false, true);
}

int GamePlayStory::GetLevelUseTimeWhenLevelCompleted() {
  // The story's level has not advanced yet: this is the level that was played.
  const int level = Story().CurLevel();
  // The clock was started under the played level's number and has to be stopped under the same
  // one.
  const int seconds = StopLevelClock(level);
  IVTPreventionManager::Instance().OnLevelCompleteWithTime(level, seconds);
  Analysis::Logger::Log("story_game_win", {{"story_duration_time", seconds}, {"story_achieved_stage", level}}, false,
                        false, true);
  return seconds;
}

void GamePlayStory::LevelCompleteCallBack() { EventCenter::Send(EventKeys::EventOnStoryV1LevelComplete); }
