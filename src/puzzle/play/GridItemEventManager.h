#pragma once

#include <vector>

#include "core/Prelude.h"

/// A feature that puts items on the cells of a level.
class IGridItemDataEvent {
 public:
  virtual ~IGridItemDataEvent() = default;

  /// The cells and the saved progress exist, and the screen is not open yet. Called in every mode.
  virtual void InitGridItemData() = 0;
};

/// Lets those features place their items, in a fixed order, once the data of the level being entered is ready.
class GridItemEventManager : public Owner {
 public:
  GridItemEventManager();

  /// Gathers the features for the level being entered.
  void Init();

 private:
  void OnGameDataInitComplete();
  void OnLeaveGamePlay();

  std::vector<IGridItemDataEvent*> eventList_;  // null for a feature that is not running
};
