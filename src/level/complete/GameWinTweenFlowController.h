#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

class GameWinFootPrintProgress;
class PiggyBankBtn;

/// Brings the parts of the level-complete panel in one after another, each by its clip "show".
class GameWinTweenFlowController : public Component {
 public:
  struct Groups {
    Node *level, *completed, *light, *progress, *piggy, *next;
    GameWinFootPrintProgress* footPrintProgress;
    PiggyBankBtn* coinBank;
  };

  explicit GameWinTweenFlowController(Groups groups) : groups_(groups) {}

  /// At the end of a level group the flow stops at the progress bar, which leads on by its gift box. Otherwise the
  /// piggy bank, while it is shown, counts in the level's coins before next.
  void PlayTween(bool isLevelGroup);
  /// Fades the parts out, to leave the screen to the gift box.
  void ClearStage();
  /// Once a visit. Next takes taps when it has arrived.
  void ShowNext();

 private:
  void OnEnable() override;

  Groups groups_;
  bool nextShown_ = false;
};
