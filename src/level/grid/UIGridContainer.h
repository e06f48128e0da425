#pragma once

#include <map>

#include "engine/Timer.h"
#include "level/UIContainerBase.h"
#include "puzzle/model/GamePlayType.h"
#include "puzzle/model/LetterDataBase.h"

class GridItemLayer;
class UILetterGridBase;

/// The crossword on the screen: makes a view for each cell, fits them between two anchors, brings them in and out, and
/// draws the eye to the last missing word.
class UIGridContainerBase : public UIContainerBase {
 public:
  /// The grid lies below `topNode` and above `bottomNode`.
  UIGridContainerBase(Node& topNode, Node& bottomNode) : topNode_(topNode), bottomNode_(bottomNode) {}

  /// Builds the cells, hidden, and is ready a moment later.
  void InitUI(OwnerRef owner, Action onComplete) override;
  void AdjustUI() override;

  /// Null when the level has no such cell.
  UILetterGridBase* GetUILetterGrid(int letterId) const;
  /// Row by row.
  std::vector<UILetterGridBase*> GetAddUILetterGrid() const;
  /// The middle of the grid, and the parent of its cells.
  Node& CenterNode() const { return *centerNode_; }
  GridItemLayer& GetGridItemLayer() const { return *gridItemLayer_; }

  /// Brings the cells in, as soon as the grid is ready.
  void ShowGridAnim() { aniGridNeedShow_ = true; }
  /// A wave runs over the solved grid.
  void PlayWinAnimation();
  void ShowGridDisabledAnimation(Action onComplete);

  // The offer of a letter for an ad, which only normal levels make

  virtual void TryShowGridRewardAd(SpeltCheckResult result, const std::string& word) {}
  virtual void CloseReardAdFx() {}

 protected:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// An inactive cell from the mode's pool.
  virtual UILetterGridBase& SpawGridItem() = 0;
  virtual void InitRewardAdState() {}

 private:
  void DrawGrids();
  void ResetGrids();
  float GetGridScale(Vec2 room) const;
  Vec2 GetGridPos(int letterId, float scale) const;
  void RevealGrids();
  void RegistLastWordPromptEvent();
  void PlayLastWordPromptAnim();

  Node &topNode_, &bottomNode_;
  Node* centerNode_ = nullptr;
  GridItemLayer* gridItemLayer_ = nullptr;
  std::map<int, UILetterGridBase*> letterGrids_;
  int row_ = 1, column_ = 1;
  bool aniGridNeedShow_ = false;
  Timer promptTimer_;
};

/// The grid of normal levels, which answers a run of wrong words by offering one cell's letter for an ad.
class UIGridContainerNormal : public UIGridContainerBase {
 public:
  using UIGridContainerBase::UIGridContainerBase;

  void TryShowGridRewardAd(SpeltCheckResult result, const std::string& word) override;
  void CloseReardAdFx() override;

 private:
  void OnEnable() override;
  UILetterGridBase& SpawGridItem() override;
  void InitRewardAdState() override;
  /// Puts the offer on a random open cell of one of the words; false when the word drawn has none.
  bool RandomRewardAdGrid(const WordList& words);
  /// The cell on offer was revealed some other way.
  void ResetRewardAdGrid(int letterId);
};
