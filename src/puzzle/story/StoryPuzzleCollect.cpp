/*
 * Puts collectible items on some cells of a story level and counts those that the player uncovers.
 * The first entry picks the cells and stores their ids, and each stored id gets a view once the
 * grid is ready. When a word or letters complete, OnGirdItemSolve takes the matching ids off the
 * stored list and hands them to AddFlyItem, which queues the flight and raises the count. The
 * flight itself starts when EventLetterWillShow names the cell, so the count does not wait for the
 * animation.
 */
#include "puzzle/story/StoryPuzzleCollect.h"

#include "core/EventCenter.h"
#include "home/decoration/DecorationManager.h"
#include "level/grid/GridItemLayer.h"
#include "level/story/MainPlayGroundStory.h"
#include "level/story/StoryViews.h"
#include "platform/Random.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/story/StoryPuzzleManager.h"
#include "resources/sound/SoundManager.h"
#include "ui/panel/UIManager.h"

namespace {

StoryPuzzleManager& Story() { return StoryPuzzleManager::Instance(); }

bool Contains(const std::vector<int>& list, int value) { return std::ranges::find(list, value) != list.end(); }

}  // namespace

StoryPuzzleCollect::StoryPuzzleCollect() {
  // These listeners are not tied to a mode, which is why each handler begins by checking for a
  // story puzzle.
  EventCenter::AddListener(EventKeys::EventLetterCompleted, this, &StoryPuzzleCollect::OnLetterCompleted);
  EventCenter::AddListener(EventKeys::EventGridInitCompleted, this, [this] { OnGridInitCompleted(); });
  EventCenter::AddListener(EventKeys::EventWordCompleted, this, &StoryPuzzleCollect::OnWordCompleted);
  EventCenter::AddListener(EventKeys::EventLetterWillShow, this, &StoryPuzzleCollect::CollectItem);
}

bool StoryPuzzleCollect::IsStoryPuzzle() { return StoryPuzzleManager::IsStoryPuzzle(); }

GridItemLayer* StoryPuzzleCollect::GetGridItemLayer() {
  IGameView* view = GameManager::Instance().CurGameView();
  return view ? view->GetGridItemLayer() : nullptr;
}

void StoryPuzzleCollect::InitGridItemData() {
  if (!IsStoryPuzzle()) return;
  // A flight that a closed screen cut short would otherwise keep its cell from counting in later levels.
  ClearFlyItems();
  // Cells are picked on the first entry only; the level joins the entered list after this step.
  // Ids already stored are kept, since a new choice would move the items.
  if (!Contains(Story().AllEnterLevel(), Story().CurLevel()) && Story().StoryCollectItemIds().empty())
    GenerateCollectLetter();
}

void StoryPuzzleCollect::GenerateCollectLetter() {
  IGameData* data = GameManager::Instance().CurGameData();
  if (!data) return;
  std::vector<WordDataBase*> words;
  // Pointers are shuffled, so the level's own word order stays as it is.
  for (WordDataBase& word : data->GetWords()) words.push_back(&word);
  Random::Shuffle(words);

  // Each word is tried once, in a random order, so a grid with fewer words of their own ends with what it found.
  std::vector<int> chosen;
  for (const WordDataBase* word : words) {
    if (static_cast<int>(chosen.size()) >= MaxCollectCount) break;
    const LetterList crossing = word->CrossLetterDatas();
    for (const LetterDataBase* cell : word->LetterDatas()) {
      // Takes the word's first cell that no other word crosses, so one answer uncovers it. For
      // cells 4, 5 and 6 with a crossing at 4, cell 5 is chosen. A word with crossings only adds
      // nothing.
      if (std::ranges::find(crossing, cell) != crossing.end() || Contains(chosen, cell->LetterId())) continue;
      chosen.push_back(cell->LetterId());
      break;
    }
  }
  Story().SetStoryCollectItemIds(chosen);
}

void StoryPuzzleCollect::OnGridInitCompleted() {
  if (!IsStoryPuzzle()) return;
  // Uncovered cells have left the stored list, so a level entered again shows only the items still
  // to be found.
  for (const int cell : Story().StoryCollectItemIds()) CreatCollectItem(cell);
}

Node* StoryPuzzleCollect::CreatCollectItem(int letterId) {
  GridItemLayer* layer = GetGridItemLayer();
  if (letterId == -1 || !layer) return nullptr;
  GridItemBase* item = layer->CreatAndAddItem(GridItemType::StoryColletItem, letterId, false, true);
  auto* view = item && item->ItemTrans() ? item->ItemTrans()->Get<UIStoryCollectItem>() : nullptr;
  if (!view) return nullptr;
  view->Init(DecorationManager::Instance().ResItemIconPath(), letterId);
  view->PlayAppear();
  return item->ItemTrans();
}

void StoryPuzzleCollect::OnWordCompleted(const EventObj& event) {
  if (!IsStoryPuzzle() || Story().StoryCollectItemIds().empty()) return;
  // The event carries the word's text; a parameter of another type gives null and the event is
  // ignored.
  const auto* text = event.Param1.If<std::string>();
  IGameData* data = GameManager::Instance().CurGameData();
  WordDataBase* word = text && data ? data->GetWordData(*text) : nullptr;
  if (!word) return;
  std::vector<int> cells;
  for (const LetterDataBase* cell : word->LetterDatas()) cells.push_back(cell->LetterId());
  OnGirdItemSolve(cells);
}

void StoryPuzzleCollect::OnLetterCompleted(const EventObj& event) {
  if (!IsStoryPuzzle() || Story().StoryCollectItemIds().empty()) return;
  const auto* letters = event.Param1.If<LetterList>();
  if (!letters) return;
  std::vector<int> cells;
  for (const LetterDataBase* cell : *letters) cells.push_back(cell->LetterId());
  OnGirdItemSolve(cells);
}

void StoryPuzzleCollect::OnGirdItemSolve(const std::vector<int>& cells) {
  IGameData* data = GameManager::Instance().CurGameData();
  if (cells.empty() || !data) return;
  // This is a copy, changed and written back for each cell found. With 5 and 9 stored, completing
  // cells 4, 5 and 6 queues 5 and leaves 9. A later event for the same cell no longer finds it, so
  // a letter and its word do not count twice.
  std::vector<int> stored = Story().StoryCollectItemIds();
  for (const int cell : cells) {
    if (!Contains(stored, cell)) continue;
    if (!data->GetLetterData(cell)) break;
    AddFlyItem(cell);
    std::erase(stored, cell);
    Story().SetStoryCollectItemIds(stored);
  }
}

void StoryPuzzleCollect::AddFlyItem(int letterId) {
  GridItemLayer* layer = GetGridItemLayer();
  // Only a cell whose item is on the layer can fly, and one already waiting is not counted again.
  if (!layer || !layer->GetGridItem(letterId, GridItemType::StoryColletItem) || Contains(flyItemList_, letterId))
    return;
  flyItemList_.push_back(letterId);
  // With no item to collect for, shown by -1, the cell still flies but the count stays.
  if (StoryPuzzleManager::CurCollectItemId() != -1)
    Story().SetCurLevelCollectItemCount(Story().CurLevelCollectItemCount() + 1);
}

void StoryPuzzleCollect::CollectItem(const EventObj& event) {
  if (!IsStoryPuzzle()) return;
  const int* letterId = event.Param1.If<int>();
  if (!letterId || !Contains(flyItemList_, *letterId)) return;
  // Copied because the callback below runs after the event, and the pointer looks into the event's
  // parameter.
  const int cell = *letterId;
  GridItemLayer* layer = GetGridItemLayer();
  GridItemBase* item = layer ? layer->GetGridItem(cell, GridItemType::StoryColletItem) : nullptr;
  auto* view = item && item->ItemTrans() ? item->ItemTrans()->Get<UIStoryCollectItem>() : nullptr;
  if (!view) return;

  auto* screen = UI().GetPanel<MainPlayGroundStory>();
  // A zero position means that the target is not known yet; once found, it is reused for later
  // flights.
  if (endPos_ == Vec2{} && screen && screen->IsVisible()) endPos_ = screen->CollectItemPoint().WorldPosition();
  // The screen may close during the flight, so the callback checks this weak reference before
  // using it.
  const Weak<MainPlayGroundStory> main(screen);
  view->FlyToCollet(endPos_, [this, cell, main] {
    if (main) main->PlayCollectArrive();
    SoundManager::PlaySound(SOUND_NAME::GameItemCollect02);
    // Takes the cell off the waiting list, so that the same id can be queued again in a later
    // level.
    std::erase(flyItemList_, cell);
    // The layer is fetched again, since the one from the start of the flight may be gone by now.
    if (GridItemLayer* itemLayer = GetGridItemLayer()) itemLayer->RemoveItem(cell, GridItemType::StoryColletItem);
    EventCenter::Send(EventKeys::RefreshStoryCollectText);
  });
}
