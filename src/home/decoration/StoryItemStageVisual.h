#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Label.h"

class TweenGraphView;

/// A badge of a scene's art that numbers one stage of its restoration: the stage's number, or a broom where the
/// stage is a clean-up, and a tick once it is done.
class StoryItemStageVisual : public Node {
 public:
  static constexpr float kSize = 96;

  /// Shows the number unless `isBesom`, the broom while a clean-up is still to do, and the tick when complete.
  void Setup(int id, bool isComplete, bool isBesom);
  void Refresh(bool isComplete);
  /// The tick comes in; then the broom, if it shows, sweeps away. `action` runs at the end.
  void PlayCompleteAnim(Action action);

  Label& IndexText() const { return *idxText_; }
  Node& Complete() const { return *complete_; }
  Node& Besom() const { return *besom_; }

 protected:
  void Build() override;

 private:
  void SweepBesom(Action action);

  Label* idxText_ = nullptr;
  Node *complete_ = nullptr, *besom_ = nullptr;
  /// The tick's transparency, which its entrance fades up.
  Node* completeCanvasGroup_ = nullptr;
  TweenGraphView *tweenGraph_ = nullptr, *besomTweenGraph_ = nullptr;
};
