#pragma once

#include "activities/core/AActivityEnter.h"
#include "engine/anim/Tween.h"

class DailyGoalsActivityManager;
struct EventObj;
namespace kit {
class Bar;
}

/// Daily goals' entry on the home page: the day's count over the next step's target. When a level has just reached
/// a step, it shows that step full and then slides the target on to the next.
class DailyGoalsBtn : public AActivityEnter {
 public:
  DailyGoalsBtn();

  int GetActivityId() const override;
  void Init() override;
  /// Follows the home fly effect (EventRefreshDailyTopLevel) while the page shows.
  void RegisterEvents();
  void RemoveEvents();
  /// Shows the count; with `forcePre`, the count before the last level.
  void CheckStep(bool forcePre);

  Seconds mDelayStepTween = 0.4s, mStepTweenTime = 0.5s;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RefreshTopLevel(const EventObj& event);
  void DoChangeStepTween(int cur, int preMax, int realMax);
  void Show(float fill, int shown, int max);
  DailyGoalsActivityManager* Goals() const;

  Node* mFinish = nullptr;
  kit::Bar* mProgress = nullptr;
  bool mChangeStepTweening = false;
  bool isHomeEffectReadyMark = false;
  Owner mListening;
  Tween mStepTween;
};
