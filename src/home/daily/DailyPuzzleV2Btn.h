#pragma once

#include "ui/kit/Entry.h"

namespace kit {
class Badge;
}

/// The daily puzzle's entry on the home page: today's date on a calendar of the player's language, a mark while today's
/// puzzle waits, and a dot while a month's box can be taken.
class DailyPuzzleV2Btn : public kit::Entry {
 public:
  explicit DailyPuzzleV2Btn(Action onClick);

  /// Shows it while the mode is open, with its marks.
  void Refresh();
  /// Where the tip of the guide to it stands.
  Node& GuideTextTransform() const { return *guideTextTransform_; }

 protected:
  void OnEnable() override;

 private:
  void OnLanguageChange();

  engine::Label* dayText_ = nullptr;
  Node* guideTextTransform_ = nullptr;
  kit::Badge *newMark_ = nullptr, *rewardDot_ = nullptr;
};
