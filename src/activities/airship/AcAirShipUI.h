#pragma once

#include <vector>

#include "core/Prelude.h"
#include "engine/scene/Node.h"

class GridItemLayer;
struct EventObj;

/// One airship item in flight from the airship to its cell.
struct AirShipItemData {
  int LetterId = 0;
  Weak<Node> GoItem;
  bool IsCompleteLetter = false;
  float DelayFlyTime = 0;

  /// A coin on a cell whose letter is under another feature's object stays hidden.
  void SetItemShow() const;
};

/// The airship item: a body that scales in flight, holding a coin, a flight effect with its trail, and a landing burst.
class AirShipItem : public Node {
 public:
  Node& Body() const { return *body_; }
  Node& Coin() const { return *coin_; }
  Node& Flight() const { return *flight_; }
  Node& Trail() const { return *trail_; }
  Node& Landing() const { return *landing_; }

 private:
  void Build() override;
  Node *body_ = nullptr, *coin_ = nullptr, *flight_ = nullptr, *trail_ = nullptr, *landing_ = nullptr;
};

/// The airship's coins on the level's cells: put back when the level is entered again, and flown to the coin counter
/// when their cells are solved.
class AcAirShipUI : public Owner {
 public:
  AcAirShipUI();

  void InitLocalGridItems(const std::vector<int>& ids);
  /// Queues the coin of a solved cell for its flight.
  void AddFlyItem(int letterId);
  bool IsFlying(int letterId) const;
  void CollectItem(int letterId);
  void ClearData() { flyItemList_.clear(); }
  /// Makes all of the item's parts active.
  static void InitPrefab(AirShipItem& item);

 private:
  void OnEnterAniComplete(const EventObj& event);
  static GridItemLayer* Layer();

  std::vector<int> flyItemList_;
  Vec2 endPos_;
};
