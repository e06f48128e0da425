#pragma once

#include "core/Prelude.h"

struct EventObj;

/// Counts what happens during one visit to a level and reports it; a mode overrides what it reports.
///
/// Play comes in stretches. One begins at entry or on coming back to the app, and ends, once, at LeaveGame.
class MPlayESDataBase : public Owner {
 public:
  virtual ~MPlayESDataBase() = default;

  // Called by the mode's controller

  void GameStart() { ResetEsLogInfo(); }
  virtual void EsLogGameStartEvent() {}
  virtual void EsLogGameWinEvent(int usedTime) {}
  virtual void OnLevelComplete() { won_ = true; }

  // Called by the level's screen

  /// The player has got nowhere for a while.
  virtual void CheckLogEsGameStuck() {}
  virtual void AddGameHintSuccessCount() {}
  /// Ends the stretch; does nothing when it has ended already.
  void LeaveGame();
  virtual void AppDidEnterBackground(bool logEs);
  void AppDidEnterForground(bool logEs);
  void OnApplicationFocus(bool focus);

  /// The seconds of this stretch, and those of all stretches of the level.
  int64_t GetCurrentDurationTime() const;
  int GetAllDurationTime() const;

 protected:
  virtual void OnStretchEnd() {}
  /// Starts the level's clock again after the player was away from the app.
  virtual void RestartLevelClock() {}
  bool IsWon() const { return won_; }

  int currentStuckTimes_ = 0;
  int allStuckTimes_ = 0;
  int hintSuccessCount_ = 0;

 private:
  enum class Presence { Playing, Away, Left };

  /// Begins a stretch.
  void ResetEsLogInfo();

  int64_t gameStartTime_ = Clock::UnixSeconds();
  Presence presence_ = Presence::Playing;
  bool won_ = false;
};

/// Of a normal level: "game_start" or "game_continue", "game_stuck", "game_leave" and "game_win".
class MPlayESData : public MPlayESDataBase {
 public:
  MPlayESData();

  void EsLogGameStartEvent() override;
  void EsLogGameWinEvent(int usedTime) override;
  void OnLevelComplete() override;
  void CheckLogEsGameStuck() override;
  void AddGameHintSuccessCount() override;
  /// Losing the focus ends the stretch too, since regaining it begins a new one.
  void AppDidEnterBackground(bool logEs) override { MPlayESDataBase::AppDidEnterBackground(true); }

 private:
  void OnStretchEnd() override;
  void RestartLevelClock() override;
  void AddGameStuckCount();
  void DoLogEsGameStuck() const;
  void EsLogGameLeaveEvent() const;

  void OnGameStart();
  void OnWordCompleted(const EventObj& event);
  void OnSpeltWrongWord(const EventObj& event);

  int unCompletedWordNum_ = 0;
  std::string lastWord_;
  std::vector<std::string> wrongWords_;
};

/// Of the daily puzzle: "game_win_daily".
class MPlayEsDataDailyV2 : public MPlayESDataBase {
 public:
  void EsLogGameWinEvent(int usedTime) override;

 private:
  void OnStretchEnd() override;
  void RestartLevelClock() override;
};
