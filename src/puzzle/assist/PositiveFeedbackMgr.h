#pragma once

#include <array>

#include "core/Singleton.h"
#include "puzzle/words/MEncourageWord.h"

class GameDataBase;

enum class FeedbackWordGroup { FirstGroup = 0, SecondGroup = 1, ThirdGroup = 2, Max = 3 };

/// Decides when praise pops up over a normal level: after a run of words, the longest word and the last word. Praise is
/// earned as a word completes and sent once its letters have landed, as `EventShowNewFeedbackTip` with the
/// `FeedbackWord`, the effect's path and the praise's number in the level.
class PositiveFeedbackMgr : public Singleton<PositiveFeedbackMgr> {
 public:
  PositiveFeedbackMgr();

  /// At every level entry.
  void InitData(const GameDataBase& data);
  /// Whether this praise takes the place of `MEncourageWord`'s in the current level.
  bool IsOpen() const;

 private:
  void OnWordComplete();
  void OnSpeltWrongWord();
  void OnWordShowComplete();
  void OnLevelComplete();
  void OnLanguageChanged();

  /// True the first time that a word of the level's greatest length is found complete.
  bool HasSpeltMaxLengthWord(const GameDataBase& data);
  void Praise(FeedbackWordGroup group);
  FeedbackWord UpdateGroupIndex(FeedbackWordGroup group);

  std::array<size_t, static_cast<size_t>(FeedbackWordGroup::Max)> nextWordOfGroup_{};
  int wordsInARow_ = 0;
  int earnedCount_ = 0;
  int shownCount_ = 0;
  int earnedInLastLevel_ = 0;
  bool hadSpeltMaxLengthWord_ = false;
  bool finalPraisePending_ = false;  // outlasts the win, which comes before the last letters have landed
};
