#pragma once

#include "activities/core/AActivityEnter.h"

/// The souvenir album's entry on the home page, for the album that the manager shows. It appears with the first piece.
class CollectionBtn : public AActivityEnter {
 public:
  CollectionBtn();

  int GetActivityId() const override;
  /// Shown while the manager has an album to show, bound to it.
  void Refresh();
};
