#pragma once

#include <map>

#include "config/topics/features/PuzzleTopics.h"
#include "puzzle/model/GamePlayType.h"
#include "save/ADataPersistance.h"

struct EventObj;

enum class GameStuckPlayerProtectEventKeys {
  TipSpell = 0,  ///< carries the word to guide the player through; empty when none is left
  CancelTipSpell = 1,
};

/// Shows a word to a player who keeps spelling wrong ones and has next to nothing to buy help with. Remote rules say
/// when, and how often in a day. It works in normal and story levels, each with its own counts.
class GameStuckPlayerProtectManager : public ADataPersistanceSingleton<GameStuckPlayerProtectManager> {
 public:
  GameStuckPlayerProtectManager() : ADataPersistanceSingleton("GameStuckPlayerProtectManager") {}

  /// Once, at start-up.
  void Init();

  /// Whether another tip can be earned in the level being played.
  bool IsCurPlayOpen() const;
  /// Withdraws the tip, if one is shown. The level screen calls it on a shuffle.
  void TryDispatchCancelSpellTip();

 private:
  /// By the name of the mode.
  using Counts = std::map<std::string, int>;

  STORED_VALUE(Counts, SpellWrongCounts, "TotalSpellWrongNum");
  STORED_VALUE(int64_t, LastSpellWrongTime, "LastSpellWrongTime");
  STORED_VALUE(Counts, TodayTipCounts, "TodayTipSpellCount");
  STORED_VALUE(int64_t, LastTipSpellTime, "LastTipSpellTime");

  void OnGameStart(const EventObj& event);
  void OnGameLeave(const EventObj& event);
  void OnTryUseHint(const EventObj& event);
  void OnSpeltEnd(const EventObj& event);
  void OnWordWrong(const EventObj& event);
  void OnChangeDay();

  std::string ModeName() const { return std::string(NameOf(curPlayType_)); }
  void CheckNeedClearOnInit();
  void RefreshTrigger();
  /// Returns the new count.
  int AddSpellWrongNum();
  void ClearCurPlaySpellWrongNum();
  void DispatchSpellTip(const std::string& wrongWord);

  GamePlayType curPlayType_ = GamePlayType::None;
  std::optional<GameStuckPlayerProtectTrigger> trigger_;  // the rule for the next tip
  std::string tipSpellWord_;
  bool curSpellTriggerTip_ = false;  // the trace that is just ending earned the tip, so it must not withdraw it
};
