/*
 * Builds a crossword grid from a level's raw entries and checks each one on the way. The
 * constructor sizes an empty grid, places the words one by one and collects the text for the
 * digest. Bad input throws out of the constructor, so no half-filled problem is left behind.
 */
#include "puzzle/model/CrossProblem.h"

#include <algorithm>
#include <stdexcept>

#include "config/tables/LevelTables.h"
#include "core/Prelude.h"
#include "core/Tools.h"
#include "platform/Text.h"
#include "puzzle/model/LetterDataBase.h"

namespace {

WordInfo ParseWordInfo(const std::vector<std::string>& entry) {
  if (entry.size() < 4 || entry[0].empty()) throw std::invalid_argument("a word's entry is incomplete");
  const auto row = Text::ParseInt(entry[1]);
  const auto column = Text::ParseInt(entry[2]);
  if (!row || !column) throw std::invalid_argument(entry[0] + " has no position");
  return {entry[0], *row, *column, entry[3]};
}

}  // namespace

CrossProblem::CrossProblem(const CrossdataGrid& grid, std::vector<std::string> letters)
    : row_(grid.row), column_(grid.column), letters_(std::move(letters)) {
  // Rows are held to the same bound as columns: a downloaded grid of millions of empty rows would take all memory.
  if (row_ < 0 || column_ < 0 || row_ > kLetterIdsPerRow || column_ > kLetterIdsPerRow) {
    throw std::invalid_argument("the grid has no valid size");
  }
  gridLog_.assign(row_, std::vector<std::string>(column_, std::string(kNoLetter)));
  // Five columns, four rows and the entry CAT, 0, 1, H give "5CAT01H4". The order of the entries
  // counts, while the separate list of letters is no part of it, so the digest ignores it.
  gridText_ = std::to_string(column_);
  for (const auto& entry : grid.coordinates) {
    Place(ParseWordInfo(entry));
    gridText_ += Text::Join(entry, "");
  }
  gridText_ += std::to_string(row_);
}

std::string CrossProblem::GenerateQuestionMD5() const { return Tools::CreateMD5Hash(gridText_); }

void CrossProblem::Place(WordInfo word) {
  if (std::ranges::count(keyWords_, word.WordStr) > 0) throw std::invalid_argument(word.WordStr + " stands twice");
  int index = 0;
  for (std::string& letter : Text::Characters(word.WordStr)) {
    const int row = word.RowOf(index);
    const int column = word.ColumnOf(index);
    if (row < 0 || row >= row_ || column < 0 || column >= column_) {
      throw std::invalid_argument(word.WordStr + " leaves the grid");
    }
    // Such a letter could not be told from a cell without one.
    if (letter == kNoLetter) throw std::invalid_argument(word.WordStr + " holds the mark of an empty cell");
    gridLog_[row][column] = std::move(letter);
    ++index;
  }
  // Copied before the next line moves the word away; both lists grow together and share their
  // indices.
  keyWords_.push_back(word.WordStr);
  wordInfos_.push_back(std::move(word));
}
