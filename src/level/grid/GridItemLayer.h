#pragma once

#include <map>

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

class UILetterGridBase;
struct EventObj;

enum class GridItemType {
  ButterFly = 0,
  WeekendCollectItem = 1,
  AirShip = 2,
  RewardAd = 3,
  DailyV2ColletItem = 4,
  StoryColletItem = 5,
};

/// For a decoration that wants to know when it is put on a cell and when it is taken off.
class IGridItemView {
 public:
  virtual ~IGridItemView() = default;
  virtual void Init(int letterId) {}
  virtual void OnRemove() {}
};

/// One decoration on one cell.
class GridItemBase {
 public:
  GridItemBase(Node& object, int letterId, std::string_view prefabPath);

  int LetterGridId() const { return letterGridId_; }
  Node* ItemTrans() const { return object_.Get(); }
  /// Hands the object back to its pool.
  void OnRemove();

 private:
  Weak<Node> object_;
  int letterGridId_;
  std::string_view prefabPath_;
};

/// Holds what features put on cells, at most one decoration of each kind to a cell. A cell's decorations appear, pulse
/// and vanish with it, and all go back to their pools when the screen closes.
class GridItemLayer : public Node {
 public:
  /// At the start of every level.
  void Init();

  /// Takes the object from the kind's pool. Null when there is no such cell or pool.
  GridItemBase* CreatAndAddItem(GridItemType type, int letterId, bool handleAnimation, bool handlePositionAndScale);
  /// With `handleAnimation` it waits for the cell to appear; with `handleLocalPosition` it is centred on the cell. When
  /// the cell has that kind already, the answer is the one it has and `object` stays the caller's.
  GridItemBase* AddItem(int letterId, GridItemType type, Node& object, bool handleAnimation, bool handleLocalPosition);
  GridItemBase* GetGridItem(int letterId, GridItemType type);
  /// Whether the cell has, or has had, a decoration in this level.
  bool HasGridItem(int letterId) const { return gridItemEntitys_.contains(letterId); }
  void RemoveItem(int letterId, GridItemType type);
  void ShowItem(int letterId, GridItemType type) { SetItemActive(letterId, type, true); }
  void HideItem(int letterId, GridItemType type) { SetItemActive(letterId, type, false); }

 private:
  /// The decorations of one cell, under a root that exists while there are any.
  struct GridItemEntity {
    Weak<UILetterGridBase> cell;
    Weak<Node> root;
    std::map<GridItemType, GridItemBase> items;
  };

  void OnDisable() override { Clear(); }
  void UpdateLayout() override;
  void Clear();
  void SetItemActive(int letterId, GridItemType type, bool active);
  /// The entity of the event's cell, if it has any decoration.
  GridItemEntity* EntityOf(const EventObj& event);
  void OnPlayGridAni(const EventObj& event);
  void OnWillPlayQuitAnimation();
  void OnGridInitAnimationComplete(const EventObj& event);

  std::map<int, GridItemEntity> gridItemEntitys_;
};
