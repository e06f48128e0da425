/*
 * Ties story levels to the decoration item they repair. Entering an item chooses curLevel_, and
 * per-level values are saved under keys that begin with that number, so the level must be chosen
 * before its progress is read or written. A win moves the level's collectibles into the item's
 * lasting total, wipes the level's data and then advances curLevel_. Init registers the listeners
 * through which wins, language changes and level amendments arrive.
 */
#include "puzzle/story/StoryPuzzleManager.h"

#include "config/tables/JourneyTables.h"
#include "core/EventCenter.h"
#include "home/decoration/DecorationManager.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/story/StoryPuzzleCollect.h"
#include "services/analytics/Logger.h"
#include "services/analytics/events/GameDataStatistics.h"

namespace {

constexpr std::string_view kDefaultColor = "#19A354";

StoryItem* CurrentItem() { return DecorationManager::Instance().SelectedItem(); }

}  // namespace

StoryPuzzleManager::StoryPuzzleManager() : ADataPersistanceSingleton(std::string(ModuleKey)) {}

// Defined here, where StoryPuzzleCollect is a complete type; the header only forward-declares it,
// and unique_ptr needs the full type to delete it.
StoryPuzzleManager::~StoryPuzzleManager() = default;

void StoryPuzzleManager::Init() {
  // The collect object doubles as the "already initialised" mark, so a second call does not
  // register the listeners twice.
  if (storyPuzzleCollect_) return;
  storyPuzzleCollect_ = std::make_unique<StoryPuzzleCollect>();
  EventCenter::AddListener(EventKeys::EventOnStoryV1LevelComplete, this, [this] { OnLevelComplete(); });
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, this, [this] { OnLevelDataAmend(); });
  EventCenter::AddListener(EventKeys::EventOnStoryLevelAmend, this, [this] { OnLevelDataAmend(); });
}

bool StoryPuzzleManager::IsStoryPuzzle() { return GameManager::Instance().CurGamePlayType() == GamePlayType::Story; }

bool StoryPuzzleManager::IsStoryLevelInPlay() { return GameManager::Instance().GameStarted() && IsStoryPuzzle(); }

int StoryPuzzleManager::CurCollectItemId() { return DecorationManager::Instance().itemId(); }

std::string StoryPuzzleManager::GetStoryItemMiniGameLevelKey(int itemId) {
  return fmt::format("{0}_story_item_mini_game_level", itemId);
}

int StoryPuzzleManager::GetStoryItemMiniGameLevel(int itemId) const {
  return GetData<int>(GetStoryItemMiniGameLevelKey(itemId), 0);
}

bool StoryPuzzleManager::EnterStoryItemMiniGame(int storyItemId) {
  if (IsStoryLevelInPlay()) {
    DecorationTool::Log("sceneItemId={0} waits: story level {1} is in play", storyItemId, curLevel_);
    return false;
  }
  int level = GetStoryItemMiniGameLevel(storyItemId);
  // Stored levels start at 1, and 0 means none assigned yet. An item that has a number gets the
  // same one back, and with it the progress saved under that number's keys. A fresh number is
  // taken off the shared counter at once, so the next item cannot receive it too.
  if (level < 1) {
    level = PickLevel();
    SetPickLevel(level + 1);
    SaveData(GetStoryItemMiniGameLevelKey(storyItemId), level);
  }
  curLevel_ = level;
  DecorationTool::Log("sceneItemId={0} level={1}", storyItemId, level);
  return true;
}

void StoryPuzzleManager::OnLevelComplete() {
  if (!IsStoryPuzzle()) return;
  StoryItem* item = CurrentItem();
  // Must come before ResetLevelData, which zeroes the level's count. The log call sits between the
  // two so that it reports the new total while curLevel_ is still the won level.
  if (item) AddCollectItemCount(item->Id(), CurLevelCollectItemCount());
  LogCollectItemProgress();
  ResetLevelData();
  // The total may pass the difficulty: with 5 needed and 4 held, a level worth 2 gives 6 and the
  // item is fixed. This runs before the IsComplete check below, which decides whether another
  // level is handed out.
  if (item && GetCollectItemCount(item->Id()) >= item->config.difficulty) DecorationManager::Instance().FixItem(item);
  // A fixed item keeps its won level as the one in play: the number after it may be another item's, whose progress
  // must not be read or cleared as this one's.
  if (item && !item->IsComplete()) {
    // The next number to hand out, unless another item has taken it since this one's level was chosen.
    const int next = PickLevel();
    // With the counter at 7, the item gets level 7 and the counter becomes 8, even if the item's
    // won level was 4 because other items took 5 and 6.
    SetPickLevel(next + 1);
    SaveData(GetStoryItemMiniGameLevelKey(item->Id()), next);
    curLevel_ = next;
  }
}

void StoryPuzzleManager::LogCollectItemProgress() {
  const int itemId = CurCollectItemId();
  // An itemId of -1 means no item is selected; the count is then sent as 0 without reading a total
  // for it.
  Analysis::Logger::Log("story_item_progress",
                        {{"story_item_id", itemId},
                         {"story_level", curLevel_},
                         {"story_item_count", itemId == -1 ? 0 : GetCollectItemCount(itemId)}},
                        false, false, true);
}

// Works on whichever level curLevel_ names, so it has to run before that moves on. Item totals are
// keyed by item instead of level and survive this.
void StoryPuzzleManager::ResetLevelData() {
  for (const std::string_view key :
       {"DLevelCompleteWords", "DLevelHintLetters", "DLevelExtraWords", "DRecentLevelWordList"}) {
    SetLevelList(key, {});
  }
  SetStoryCollectItemIds({});
  SetCurLevelCollectItemCount(0);
  Word::GameDataStatistics::Instance().ClearLevelData(curLevel_, MultiLanguageManager::Instance().GetCurLanguageType(),
                                                      GamePlayType::Story);
}

void StoryPuzzleManager::OnLevelDataAmend() {
  ResetLevelData();
  std::vector<int> entered = AllEnterLevel();
  // The list is written back only if the level was in it.
  if (std::erase(entered, curLevel_) > 0) SetAllEnterLevel(entered);
}

int StoryPuzzleManager::CurLevelCollectItemCount() const {
  return GetData<int>(LevelKey("DCurLevelCollectItemCount"), 0);
}

void StoryPuzzleManager::SetCurLevelCollectItemCount(int count) {
  SaveData(LevelKey("DCurLevelCollectItemCount"), count);
}

// The key holds the item's id and no level number, so the total keeps growing across all levels
// won for that item.
int StoryPuzzleManager::GetCollectItemCount(int itemId) const {
  return GetData<int>(fmt::format("DCollectItemCount_{0}", itemId), 0);
}

void StoryPuzzleManager::AddCollectItemCount(int itemId, int n) {
  SaveData(fmt::format("DCollectItemCount_{0}", itemId), GetCollectItemCount(itemId) + n);
}

std::vector<int> StoryPuzzleManager::StoryCollectItemIds() const {
  return GetData<std::vector<int>>(LevelKey("DStoryCollectItems"));
}

void StoryPuzzleManager::SetStoryCollectItemIds(const std::vector<int>& ids) {
  SaveData(LevelKey("DStoryCollectItems"), ids);
}

std::string StoryPuzzleManager::ColorString() {
  const DataColor* row = DataColor::Get(std::string(colorId));
  return row ? row->hexcode : std::string(kDefaultColor);
}
