#pragma once

#include "config/HintBtnType.h"
#include "core/Singleton.h"
#include "engine/Timer.h"
#include "puzzle/model/GamePlayType.h"

struct EventObj;

enum class GameStuckCheckEventKeys {
  StartCheck = 0,
  TipAppointedHint = 1,        ///< carries the `HINT_BTN_TYPE` that is to draw attention
  CancelTipAppointedHint = 2,  ///< carries the one that is to stop
};

/// Points at a hint button when the player makes no progress: after some idle time, or a run of wrong words. A
/// completed word, a try at a hint or leaving the level takes the pointer back.
class GameStuckCheckManager : public Singleton<GameStuckCheckManager> {
 public:
  /// Once, at start-up.
  void Init();

  bool IsFuncOpen() const;
  /// The level screen calls this after each of the player's actions. It starts the idle time unless that is running.
  void TryDispatchStartCheck();

 private:
  void OnGameStart(const EventObj& event);
  void OnGameLeave(const EventObj& event);
  void OnSpeltEnd(const EventObj& event);
  void OnWordWrong();
  void OnWordCompleted();

  bool CanApplyStuckTip() const;
  bool IsPointing() const { return curTipHintBtnType_ != HINT_BTN_TYPE::NONE; }
  void TryStartNewTimer();
  void DispatchTipAppointedHint();
  /// Cancels the idle time and takes the pointer back.
  void StandDown();
  HINT_BTN_TYPE TryGetTipHintBtnType();

  GamePlayType curPlayType_ = GamePlayType::None;
  HINT_BTN_TYPE curTipHintBtnType_ = HINT_BTN_TYPE::NONE;
  size_t nextTipHintIndex_ = 0;  // the cycle through the hints carries on from level to level
  int totalSpellWrongNum_ = 0;
  Timer checkTimer_;
};
