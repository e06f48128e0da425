#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

class HomePage;

/// On the main page: lists the pop-ups of the home screen, and starts their queue once the home effects are over and
/// the pager rests on that page.
class HomePopQueue : public Component {
 public:
  explicit HomePopQueue(HomePage& home) : home_(home) {}

  /// Set it false to drop the next request, when the player only passes through the home screen on the way to a level.
  static inline bool NeedCheckAutoPop = true;
  /// True from a second after the queue was entered until the home screen goes.
  static inline bool CheckedPop = false;
  /// Whether a pop-up is still to come on this visit.
  static bool IsPopPending();

 protected:
  void Awake() override { AddPopListener(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AddPopListener();
  void TryShowHomeMainPop();
  void TryPop();
  void OnPageTweenEnd();
  /// What a run's close paid while the home page was up, as when the game comes back from the background on a new
  /// day, is shown once the page rests with nothing over it, not at the next visit.
  void ShowLateGrants();
  /// Points at the daily button, the first time the mode is open.
  void GuideHomeBtn();

  HomePage& home_;
  /// The queue waits for the pager to come to rest on the main page.
  bool pageTweenEndShowPop_ = false;
};
