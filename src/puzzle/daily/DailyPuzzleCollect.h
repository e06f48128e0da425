#pragma once

#include <vector>

#include "core/Prelude.h"
#include "puzzle/play/GridItemEventManager.h"

class GridItemBase;
class GridItemLayer;
struct EventObj;

/// The collectible of a daily level: one at a time over a hidden cell. When that cell is uncovered it counts for the
/// day, the next takes another hidden cell, and the reached one flies to the counter of the daily screen.
class DailyPuzzleCollect : public IGridItemDataEvent, public Owner {
 public:
  DailyPuzzleCollect();

  /// Places a collectible when the level has none.
  void InitGridItemData() override;
  /// Picks and stores a random hidden cell of the current level, or -1 when none is left.
  void GenerateCollectLetter();
  /// Shows the collectible of that cell; null for -1 or a cell without a view.
  GridItemBase* CreatCollectItem(int cell);
  /// Counts a reached collectible once, and places the next.
  void AddFlyItem(int cell);

  /// Reached cells whose flight has not ended.
  const std::vector<int>& FlyItemList() const { return flyItemList_; }

 private:
  static GridItemLayer* GridItemLayer();
  void OnGridInitCompleted();
  void OnWordCompleted(const EventObj& event);
  void OnLetterCompleted(const EventObj& event);
  void OnGirdItemSolve(const std::vector<int>& cells);
  void CollectItem(const EventObj& event);

  std::vector<int> flyItemList_;
};
