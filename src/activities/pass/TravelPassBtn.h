#pragma once

#include "activities/core/AActivityEnter.h"

namespace kit {
class Bar;
}

/// The pass's entry on the home page: the time left of the run and a bar toward the next stage, full while a reward
/// waits to be claimed.
class TravelPassBtn : public AActivityEnter {
 public:
  TravelPassBtn();

  int GetActivityId() const override;
  void Init() override;
  bool TryEnter() override;
  void InitView();
  /// Where the entry guide's text stands.
  Node& GuideTextTransform() const { return *guideTextTransform_; }

 protected:
  void OnEnable() override;

 private:
  void RefreshTime();
  void RefreshTimeNodeShow();
  void RefreshProgressShow();
  void OnActivityRewarded();

  kit::Bar* progress_ = nullptr;
  Node* guideTextTransform_ = nullptr;
};
