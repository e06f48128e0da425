#pragma once

#include "save/ADataPersistance.h"

struct EventObj;

/// A weighted sum of the flow scores of the latest levels.
struct HeartFlowScore {
  float score = 0;
  bool fullLevel = true;  ///< every level that it weighs has a score
};

/// Measures how each normal level went, by the time, the hints and the attempts it took, and stores that as the
/// level's flow score. The higher the score, the easier the player found it.
class UserExperienceManager : public ADataPersistanceSingleton<UserExperienceManager> {
 public:
  UserExperienceManager() : ADataPersistanceSingleton("UserExperienceManager") {}

  /// Once, at start-up, and before `LevelComplexManager::Init`, so that a win is scored before the difficulty reads it.
  void Init();

  /// 0 for a level that has none.
  float GetLevelScore(int level) const;
  /// Over this level and those before it.
  HeartFlowScore GetHeartFlowScore(int level) const;

  // The counters of the current level, over all visits.

  /// Seconds of play, without the long pauses.
  int RealGameTime() const { return realGameTime_; }
  /// Cells revealed by hints and the like.
  int HintGridCount() const { return hintGridCount_; }
  /// Traces of three letters or more.
  int HandleCount() const { return handleCount_; }

 private:
  void OnGameStart(const EventObj& event);
  void OnGameLeave(const EventObj& event);
  void OnInput();
  void OnSpeltEnd(const EventObj& event);
  void OnLetterTipSuccess(const EventObj& event);
  void OnMainLevelComplete();

  void TryRecordModules();
  void CalculateAndRecordScore();
  void TryUploadQvLevelScoreProperty() const;

  int curLevel_ = 0;
  bool isGaming_ = false;
  bool needRecord_ = false;  // the counters are still to be stored for this visit
  int64_t lastGameHandleTime_ = 0;
  int realGameTime_ = 0;
  int hintGridCount_ = 0;
  int handleCount_ = 0;
};
