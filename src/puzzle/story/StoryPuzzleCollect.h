#pragma once

#include <vector>

#include "core/EventCenter.h"
#include "engine/Math.h"
#include "engine/scene/Node.h"
#include "puzzle/play/GridItemEventManager.h"

class GridItemLayer;

/// The two collectibles of a story level: placed on cells of their own at the first entry, counted when a word or a
/// hint uncovers them, then flown to the story screen's collect point.
class StoryPuzzleCollect : public IGridItemDataEvent, public Owner {
 public:
  static constexpr int MaxCollectCount = 2;

  StoryPuzzleCollect();

  void InitGridItemData() override;
  /// Chooses two cells, each in another word and shared with none, and stores them for the level.
  void GenerateCollectLetter();
  void OnGridInitCompleted();
  /// The cell's collectible view, or null.
  Node* CreatCollectItem(int letterId);
  void OnWordCompleted(const EventObj& event);
  void OnLetterCompleted(const EventObj& event);
  void OnGirdItemSolve(const std::vector<int>& cells);
  void AddFlyItem(int letterId);
  void CollectItem(const EventObj& event);

  static GridItemLayer* GetGridItemLayer();
  static bool IsStoryPuzzle();
  const std::vector<int>& FlyItemList() const { return flyItemList_; }
  /// A new level: nothing of the last one is still in flight.
  void ClearFlyItems() { flyItemList_.clear(); }

 private:
  std::vector<int> flyItemList_;
  Vec2 endPos_{};
};
