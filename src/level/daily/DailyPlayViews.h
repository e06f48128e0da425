#pragma once

#include "level/grid/UIGridContainer.h"
#include "level/grid/UILetterGrid.h"
#include "level/wheel/LetterContainerBase.h"
#include "level/wheel/LetterSpelt.h"

// The wheel, the grid and their parts in a daily level: they take the season's colour, and do no more than the base.

/// A letter of the daily wheel, which does not vibrate.
class UILetterSpeltDailyV2 : public LetterSpeltBase {
 public:
  void UnSpawn() override;

 private:
  void OnSelect() override;
};

class UISpeltContainerDailyV2 : public LetterContainerBase {
 public:
  using LetterContainerBase::LetterContainerBase;

  Color ModeColor() const override;

 private:
  LetterSpeltBase& SpawnLetter() override;
  /// Only while a guide is running: the first-level guide cannot come in a daily level.
  bool HidesShuffleAtStart() const override;
};

/// A cell of the daily grid, whose tile has the season's colour from the start.
class UILetterGridDailyV2 : public UILetterGridBase {
 public:
  void Unspawn() override;

 private:
  Color LoadModeColor() const override;
  Color CompleteBackgroundColor() const override { return ModeColor(); }
};

class UIGridContainerDailyV2 : public UIGridContainerBase {
 public:
  using UIGridContainerBase::UIGridContainerBase;

 private:
  UILetterGridBase& SpawGridItem() override;
};
