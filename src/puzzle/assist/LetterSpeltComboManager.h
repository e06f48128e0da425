#pragma once

#include "puzzle/model/GamePlayType.h"
#include "save/ADataPersistance.h"

enum class SpeltComboEvent {
  OnScoreAdd = 0,   ///< carries the points
  OnComboShow = 1,  ///< carries the combo
};

/// Counts the words completed without a wrong one between them, in normal levels, and the points that they earn.
class LetterSpeltComboManager : public ADataPersistanceSingleton<LetterSpeltComboManager> {
 public:
  static constexpr int MaxComboCount = 10;

  LetterSpeltComboManager() : ADataPersistanceSingleton("LetterSpeltComboManager") {}

  /// Once, at start-up, after the play record.
  void Init();

  /// Whether combos count in the level being played.
  bool SupportCombo() const { return curPlayType_ == GamePlayType::Normal; }
  int GetLevelCombo(int level, GamePlayType type) const;
  int GetLevelComboScore(int level, GamePlayType type) const;
  /// The points of all levels ever played.
  int GetTotalScore(GamePlayType type) const;
  /// The points for a word that brings the combo to this count.
  static int GetComboAddScore(int comboCount);

 private:
  void InitOldUserScore();
  void OnGameStart(GamePlayType type);
  void OnWordComplete();
  void OnLanguageChanged();
  void ResetCombo() { SetCombo(0); }

  void SetCombo(int combo);
  void SetComboScore(int score);
  void SetTotalScore(GamePlayType type, int score);

  int curLevel_ = 0;
  GamePlayType curPlayType_ = GamePlayType::None;
  int lastShowCombo_ = 0;
};
