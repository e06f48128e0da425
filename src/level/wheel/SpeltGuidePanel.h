#pragma once

#include <vector>

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

/// The tutorials' hand, which glides over the wheel along a word's letters again and again. It takes no input.
class SpeltGuidePanel : public Node {
 public:
  /// Starts over along these letters, in spelling order. With fewer than two nothing changes.
  void TrySpeltGuide(const std::vector<Node*>& points);
  void EndGuide();
  /// Stops the hand, and hides it and the lines.
  void KillTween();
  bool IsGuiding() const { return root_->IsActive(); }
  /// The segments that join the letters.
  const std::vector<Node*>& Lines() const { return lines_; }

 private:
  void Build() override;
  void OnDisable() override { EndGuide(); }

  Node *root_ = nullptr, *guideHand_ = nullptr;
  std::vector<Node*> lines_;
  Tween handMoveSequence_;
};
