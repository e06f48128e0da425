#pragma once

#include <deque>
#include "core/Prelude.h"

#include "engine/widgets/Label.h"

class RankValue;
struct EventObj;

/// The badge that pops up beside the spelt word while the player is on a run of answers.
class ComboEffect : public Node {
 public:
  /// The race value beside the count, shown while a race runs.
  RankValue& RankValueView() const { return *rankValue_; }

 private:
  void Build() override;
  void OnEnable() override;
  void OnComboShow(int combo);
  void OnRankValueAdd(const EventObj& event);

  Label *count_ = nullptr, *caption_ = nullptr;
  RankValue* rankValue_ = nullptr;
  /// The race gains not shown yet, each with the next combo.
  std::deque<int> rankGains_;
};
