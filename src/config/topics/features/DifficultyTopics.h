#pragma once

#include "config/topics/QvTopicData.h"

/// The remote values of dynamic difficulty. A member that is not served reads as 0.
struct DifficultyTopics {
  QvTopicData QvCfgLevelComplex{"LevelComplex", "dungeon-8qxbd9sa8", "qv_level_complex"};
  TopicObject LevelComplexArgs{QvCfgLevelComplex, "args"};
  TopicObject LevelComplexExperience{QvCfgLevelComplex, "experience_calc"};
  TopicObject LevelComplexHardChangeRule{QvCfgLevelComplex, "hard_change_rules"};
  TopicBool LevelComplexStageSwitch{QvCfgLevelComplex, "stage_switch", true};

  /// Whether the feature exists for this player.
  bool ComplexOpen() const;
  /// Whether the player has reached the level from which the difficulty moves.
  bool LevelComplexOpen() const;
  bool DefaultComplexOpen() const { return false; }
  int OpenLevel() const;

  // The shape of the difficulty wave.
  int GetPeriod() const;
  float GetBeforeAmplitude() const;
  float GetAfterAmplitude() const;
  float GetSplitRate() const;
  float GetStartPos() const;
  int GetBaseHard() const;
  float GetAdBScale() const;
  float GetAdIScale() const;
  float GetAdRScale() const;

  // The weights of the flow score.
  float GetTimeScoreRate() const;
  float GetHintScoreRate() const;
  float GetHandleScoreRate() const;
  float GetNextCompareDelta() const;
  std::vector<float> GetHeartFlowScoreDeltaArr() const;

  // The flow scores at which a base difficulty (from 1) goes up or down: 1 with a way to get hints, 2 without.
  int GetCheckBaseComplexInterval() const;
  float GetAddBaseComplexScore1(int baseComplex) const;
  float GetAddBaseComplexScore2(int baseComplex) const;
  float GetSubBaseComplexScore1(int baseComplex) const;
  float GetSubBaseComplexScore2(int baseComplex) const;
};
