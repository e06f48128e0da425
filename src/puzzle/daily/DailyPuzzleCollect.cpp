/*
 * Hides a collectible item on one unopened cell of a daily V2 level and moves on to another cell
 * each time it is collected. The id of the target cell is held by `DailyPuzzleManager`, with -1
 * for none. Completed words and letters lead to `AddFlyItem`, which counts the item and draws the
 * next target at once; when the letter is about to show, `CollectItem` places the next item and
 * sends the old one flying. `flyItemList_` links the two steps: it holds the cells that are
 * counted but whose item has not landed yet.
 */
#include "puzzle/daily/DailyPuzzleCollect.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "engine/anim/Animator.h"
#include "level/daily/MainPlayGroundDailyV2.h"
#include "level/daily/UIDailyV2CollectItem.h"
#include "level/grid/GridItemLayer.h"
#include "platform/Random.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "puzzle/play/GameManager.h"
#include "resources/sound/SoundManager.h"
#include "ui/panel/UIManager.h"

namespace {

DailyPuzzleManager& Manager() { return DailyPuzzleManager::Instance(); }

}  // namespace

DailyPuzzleCollect::DailyPuzzleCollect() {
  EventCenter::AddListener(EventKeys::EventLetterCompleted, this, &DailyPuzzleCollect::OnLetterCompleted);
  EventCenter::AddListener(EventKeys::EventGridInitCompleted, this, &DailyPuzzleCollect::OnGridInitCompleted);
  EventCenter::AddListener(EventKeys::EventWordCompleted, this, &DailyPuzzleCollect::OnWordCompleted);
  EventCenter::AddListener(EventKeys::EventLetterWillShow, this, &DailyPuzzleCollect::CollectItem);
}

// Within the class this method hides the type of the same name, so the bodies below have to write
// `::GridItemLayer`.
GridItemLayer* DailyPuzzleCollect::GridItemLayer() {
  IGameView* view = GameManager::Instance().CurGameView();
  return view ? view->GetGridItemLayer() : nullptr;
}

void DailyPuzzleCollect::InitGridItemData() {
  // A flight that never ended belongs to a level that has gone; its cell must count again in the next.
  flyItemList_.clear();
  // A target that is already set is kept; a new one is drawn only when there is none.
  if (!DailyPuzzleManager::IsDailyV2() || Manager().DailyCollectItemId() != -1) return;
  GenerateCollectLetter();
}

// Only the state keeps a solved cell out of the draw, so a cell must have left `IS_NORMAL` before
// its completion is reported here. When no cell is left, the target becomes -1 and the collecting
// stops.
void DailyPuzzleCollect::GenerateCollectLetter() {
  std::vector<int> hidden;
  if (IGameData* data = GameManager::Instance().CurGameData()) {
    for (const auto& [id, cell] : data->GetLetters()) {
      if (cell.GetLetterState() == LetterState::IS_NORMAL) hidden.push_back(id);
    }
  }
  const int cell = hidden.empty() ? -1 : hidden[platform::Random::Range(0, static_cast<int>(hidden.size()))];
  Manager().SetDailyCollectItemId(cell);
}

void DailyPuzzleCollect::OnGridInitCompleted() {
  if (DailyPuzzleManager::IsDailyV2()) CreatCollectItem(Manager().DailyCollectItemId());
}

GridItemBase* DailyPuzzleCollect::CreatCollectItem(int cell) {
  ::GridItemLayer* layer = GridItemLayer();
  if (cell == -1 || !layer) return nullptr;
  GridItemBase* item = layer->CreatAndAddItem(GridItemType::DailyV2ColletItem, cell, false, true);
  if (!item) return nullptr;
  if (auto* view = item->ItemTrans()->Get<UIDailyV2CollectItem>()) {
    view->Init(cell);
    view->PlayShowAni();
  }
  return item;
}

// Passes on all cells of the word, including those opened earlier through other words or hints;
// `OnGirdItemSolve` looks for the target among them.
void DailyPuzzleCollect::OnWordCompleted(const EventObj& event) {
  const auto* text = event.Param1.If<std::string>();
  IGameData* data = GameManager::Instance().CurGameData();
  if (!DailyPuzzleManager::IsDailyV2() || Manager().DailyCollectItemId() == -1 || !text || !data) return;
  const WordDataBase* word = data->GetWordData(*text);
  if (!word) return;
  std::vector<int> cells;
  for (const LetterDataBase* cell : word->LetterDatas()) cells.push_back(cell->LetterId());
  OnGirdItemSolve(cells);
}

void DailyPuzzleCollect::OnLetterCompleted(const EventObj& event) {
  const auto* letters = event.Param1.If<LetterList>();
  if (!DailyPuzzleManager::IsDailyV2() || Manager().DailyCollectItemId() == -1 || !letters) return;
  std::vector<int> cells;
  for (const LetterDataBase* cell : *letters) cells.push_back(cell->LetterId());
  OnGirdItemSolve(cells);
}

void DailyPuzzleCollect::OnGirdItemSolve(const std::vector<int>& cells) {
  const int target = Manager().DailyCollectItemId();
  IGameData* data = GameManager::Instance().CurGameData();
  // A target that does not exist in the current level's data is ignored.
  if (cells.empty() || !data || !data->GetLetterData(target)) return;
  if (std::ranges::find(cells, target) != cells.end()) AddFlyItem(target);
}

// The item counts as soon as its cell is solved, so the gain stands even if the flight never ends.
// The list check keeps a cell from counting twice while its item is under way, as a word and its
// letters may both report it.
void DailyPuzzleCollect::AddFlyItem(int cell) {
  if (std::ranges::find(flyItemList_, cell) != flyItemList_.end()) return;
  flyItemList_.push_back(cell);
  Manager().AddLevelCollectItemCount(Manager().CurClickDateTime(), 1);
  GenerateCollectLetter();
}

void DailyPuzzleCollect::CollectItem(const EventObj& event) {
  const auto* cell = event.Param1.If<int>();
  if (!DailyPuzzleManager::IsDailyV2() || !cell) return;
  if (std::ranges::find(flyItemList_, *cell) == flyItemList_.end()) return;
  // `AddFlyItem` has already moved the target on, so this places the next item and not the one
  // about to fly. With a target of -1 it does nothing.
  CreatCollectItem(Manager().DailyCollectItemId());
  ::GridItemLayer* layer = GridItemLayer();
  GridItemBase* item = layer ? layer->GetGridItem(*cell, GridItemType::DailyV2ColletItem) : nullptr;
  auto* view = item && item->ItemTrans() ? item->ItemTrans()->Get<UIDailyV2CollectItem>() : nullptr;
  // Without a view there is no flight, and the cell stays listed until `InitGridItemData` clears
  // the list.
  if (!view) return;
  // Asked afresh at every flight, for the window may have changed its shape since the last.
  Weak<MainPlayGroundDailyV2> main = UI().GetPanel<MainPlayGroundDailyV2>();
  const Vec2 endPos = main ? main->CollectItemPoint().WorldPosition() : Vec2{};
  // The panel and the layer may close during the flight, so the callback holds both weakly and
  // checks them on landing. The cell's id is copied because `cell` points into the event, which is
  // only at hand during this call.
  Weak<::GridItemLayer> weakLayer = layer;
  view->FlyToCollet(endPos, [this, main, weakLayer, reached = *cell] {
    if (main) PlayClip(main->CollectItemPoint(), "collet_item");
    SoundManager::PlaySound(SOUND_NAME::GameItemCollect02);
    // The entry is removed even when the panel or the layer has gone. The text is refreshed only
    // now, so the number on screen changes as the item arrives, though it was counted earlier.
    std::erase(flyItemList_, reached);
    if (weakLayer) weakLayer->RemoveItem(reached, GridItemType::DailyV2ColletItem);
    EventCenter::Send(EventKeys::RefreshDailyV2CollectText);
  });
}
