#pragma once

#include "activities/core/AActivityEnter.h"

/// The seven-day login's entry on the home page, with the time left to its week.
class Ac7DayBtn : public AActivityEnter {
 public:
  Ac7DayBtn();

  int GetActivityId() const override;
  bool TryEnter() override;
  /// A finished text, such as "3d 4h".
  void RefreshTime(const std::string& text) { SetCaption(text); }
};
