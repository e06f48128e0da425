#pragma once

#include "level/grid/UICollectItemBase.h"
#include "level/grid/UIGridContainer.h"
#include "level/grid/UILetterGrid.h"
#include "level/wheel/LetterContainerBase.h"
#include "level/wheel/LetterSpelt.h"

namespace kit {
class Bar;
}

/// The story's colour, for its cells, letters and trace.
Color StoryColor();

/// A cell of a story level.
class UILetterGridStory : public UILetterGridBase {
 public:
  void Unspawn() override;

 private:
  Color LoadModeColor() const override { return StoryColor(); }
};

/// A letter of a story level's wheel.
class UILetterSpeltStory : public LetterSpeltBase {
 public:
  void UnSpawn() override;
};

/// The wheel of story levels.
class UISpeltContainerStory : public LetterContainerBase {
 public:
  using LetterContainerBase::LetterContainerBase;

  Color ModeColor() const override { return StoryColor(); }

 private:
  LetterSpeltBase& SpawnLetter() override;
};

/// The grid of story levels.
class UIGridContainerStory : public UIGridContainerBase {
 public:
  using UIGridContainerBase::UIGridContainerBase;

 private:
  UILetterGridBase& SpawGridItem() override;
};

/// A collectible of a story level: the icon of the item being fixed, over a cell, that flies away once uncovered.
class UIStoryCollectItem : public UICollectItemBase {
 public:
  UIStoryCollectItem() : UICollectItemBase({}) {}

  void PlayAppear();

 protected:
  void Build() override;
};

/// How many collectibles the item being fixed has against its difficulty, on the story level's screen.
class StoryPuzzleCollectSlider : public Node {
 public:
  void RefreshStoryCollectText();
  /// The item's icon, where the collectibles land.
  Image& Icon() const { return *icon_; }

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  kit::Bar* mSlider = nullptr;
  Image* icon_ = nullptr;
};
