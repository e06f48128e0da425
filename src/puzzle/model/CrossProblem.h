#pragma once

#include <string>
#include <vector>

struct CrossdataGrid;

/// Where one answer lies in the grid.
struct WordInfo {
  std::string WordStr;
  int WordCoordX = 0;  ///< row of the first cell
  int WordCoordY = 0;  ///< column of the first cell
  std::string Direction;

  bool IsHorizontal() const { return Direction == "H"; }
  /// The row and the column of the word's letter at `index`.
  int RowOf(int index) const { return WordCoordX + (IsHorizontal() ? 0 : index); }
  int ColumnOf(int index) const { return WordCoordY + (IsHorizontal() ? index : 0); }
};

/// The question of one level: its wheel letters, and its answers laid out in a grid.
class CrossProblem {
 public:
  /// What `GridLog` holds where no word passes.
  static constexpr std::string_view kNoLetter = ".";

  /// Throws `std::invalid_argument` when the words do not form a crossword inside the grid.
  CrossProblem(const CrossdataGrid& grid, std::vector<std::string> letters);

  int Row() const { return row_; }
  int Column() const { return column_; }
  const std::vector<std::string>& KeyWords() const { return keyWords_; }
  int KeyWordsNum() const { return static_cast<int>(keyWords_.size()); }
  const std::vector<WordInfo>& WordInfos() const { return wordInfos_; }
  /// In the order the wheel shows them.
  const std::vector<std::string>& Letters() const { return letters_; }
  /// The letter of every cell, by row and column.
  const std::vector<std::vector<std::string>>& GridLog() const { return gridLog_; }
  /// A fingerprint of the grid, which tells whether saved progress still fits it.
  std::string GenerateQuestionMD5() const;

 private:
  void Place(WordInfo word);

  int row_;
  int column_;
  std::vector<std::string> letters_;
  std::vector<std::string> keyWords_;
  std::vector<WordInfo> wordInfos_;
  std::vector<std::vector<std::string>> gridLog_;
  std::string gridText_;  // as the record spells it, since stored fingerprints depend on that
};
