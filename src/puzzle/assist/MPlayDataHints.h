#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/LetterDataBase.h"

/// Chooses the cells of the current level that a hint reveals; `IGameView::GetUILetterGrids` gives their views.
///
/// Nothing is chosen while letters are flying to the grid. The cell on offer for an ad is spared while there are others
/// to reveal; when it is chosen, the offer is withdrawn there and then.
class MPlayDataHints {
 public:
  /// For the magnifier and the rocket: `crossCount` crossing cells at random, filled up to `needTotalCount` in word
  /// order. Sorted by id.
  LetterList GetRandomCrossLetterHint(int needTotalCount, int crossCount) const;
  LetterList GetCrossAndMultiLetterHint() const { return GetRandomCrossLetterHint(5, 2); }

  /// For the compass: the letter of every open cell, in word order, and then the open cells of one letter.
  std::vector<std::string> GetAllUnHintLetterStrList() const;
  LetterList GetSpecificLetterHints(std::string_view letter) const;

  /// `num` open cells at random, and at least one.
  LetterList GetRandomLetterHint(int num) const;
  /// The open cells of an incomplete word drawn at random.
  LetterList GetRandomWordHint() const;
  /// Every open cell, by id.
  LetterList GetUnfinishedLetters() const;
  LetterList GetAllLetters() const;
  /// Each letter that an open cell holds, once.
  std::vector<std::string> GetUnHintLetterStrList() const;
};
