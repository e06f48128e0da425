#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Label.h"

/// The badge that pops up beside the spelt word while the player is on a run of answers.
class ComboEffect : public Node {
 private:
  void Build() override;
  void OnEnable() override;
  void OnComboShow(int combo);

  // TODO(race): the rank value, which shows "X{0}" with the next gain queued from OnSelfRankValueAdd
  Label* count_ = nullptr;
};
