#pragma once

#include "core/Singleton.h"
#include "save/SaveRecord.h"

/// The tutorial's step, and which of the level screen's guides are done.
class DGuide : public Singleton<DGuide>, SaveRecord {
 public:
  static constexpr int DefaultProgress = 0;
  static constexpr int FinalProgressStep = 3;

  DGuide() : SaveRecord("guide") {}

  int Progress() const;
  /// FinalProgressStep or more finishes the tutorial, and reads back as 999.
  void SetProgress(int step);
  bool Finished() const;

  STORED_VALUE(bool, Hint1GuideCompleted, "hint_1_guide_completed");
  STORED_VALUE(bool, Hint2GuideCompleted, "hint_2_guide_completed");
  STORED_VALUE(bool, Hint3GuideCompleted, "hint_3_guide_completed");
  STORED_VALUE(bool, Hint4GuideCompleted, "hint_4_guide_completed");
  STORED_VALUE(bool, WheelGuideCompleted, "wheel_guide_completed");

  bool BoxRewardGuide() const;
  void SetBoxRewardGuide(bool shown);
};
