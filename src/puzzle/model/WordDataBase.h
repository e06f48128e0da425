#pragma once

#include <string>
#include <string_view>

#include "puzzle/model/LetterDataBase.h"

/// One answer of the crossword. All its lists of cells are in reading order.
class WordDataBase {
 public:
  /// Also makes itself known to its cells.
  WordDataBase(std::string text, bool horizontal, LetterList cells);
  WordDataBase(const WordDataBase&) = delete;
  WordDataBase& operator=(const WordDataBase&) = delete;

  const std::string& WordStr() const { return text_; }
  /// In letters, not bytes.
  int WordLen() const { return static_cast<int>(cells_.size()); }
  bool IsHorizontal() const { return horizontal_; }
  const LetterList& LetterDatas() const { return cells_; }
  /// The cells it shares with other words.
  LetterList CrossLetterDatas() const;
  LetterDataBase* GetFirstLetter() const { return cells_.empty() ? nullptr : cells_.front(); }

  bool IsComplete() const { return complete_; }
  /// Whether it is still to be completed although every cell is revealed.
  bool CheckWordToComplete() const;
  /// Completes it, which turns all its cells to `IS_SHOWN`.
  void MarkComplete();

  /// The cells that a hint may reveal: all of them, the shared ones, the others, and those of one letter.
  LetterList GetUnfinishedLetters() const;
  LetterList GetUnfinishedCrossLetters() const;
  LetterList GetUnfinishedLettersExceptCross() const;
  LetterList GetUnfinishedSpecificLetters(std::string_view letter) const;

  /// The sound of spelling it; to be asked before it is completed.
  std::string GetWordCorrectSound() const;

 private:
  std::string text_;
  bool horizontal_;
  LetterList cells_;
  bool complete_ = false;
};
