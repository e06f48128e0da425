#pragma once

#include "core/Prelude.h"

#include "engine/widgets/Label.h"

/// What a feature shows in the combo badge beside the count: a component of the feature's view there, which the badge
/// asks with each word.
class ComboNews : public Component {
 public:
  /// Whether there is news with this word; news shows the badge even for the first word of a run.
  virtual bool HasNews() const = 0;
  /// Shows this word's news, or hides what it showed, for a word without.
  virtual void ShowNews(bool news) = 0;
};

/// The badge that pops up beside the spelt word while the player is on a run of answers.
class ComboEffect : public Node {
 private:
  void Build() override;
  void OnEnable() override;
  void OnComboShow(int combo);

  Label *count_ = nullptr, *caption_ = nullptr;
};
