#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Label.h"

/// The badge that pops up beside the spelt word while the player is on a run of answers.
class ComboEffect : public Node {
 private:
  void Build() override;
  void OnEnable() override;
  void OnComboShow(int combo);

  // TODO(race): the rank value, "X{0}" of the next gain queued from OnSelfRankValueAdd; it shows at a combo of 1 too
  Label* count_ = nullptr;
};
