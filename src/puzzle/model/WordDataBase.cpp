/*
 * Holds an answer's completion rule and picks out its cells by state. Construction links the word
 * to its cells in both directions, and completing it changes the cells, which crossing words share
 * and so see at once.
 */
#include "puzzle/model/WordDataBase.h"

#include <algorithm>

namespace {

// `cells` is taken by value, so the erasing works on a copy and the word keeps its own list, order
// included.
LetterList Where(LetterList cells, auto keep) {
  std::erase_if(cells, [&](const LetterDataBase* cell) { return !keep(*cell); });
  return cells;
}

}  // namespace

WordDataBase::WordDataBase(std::string text, bool horizontal, LetterList cells)
    : text_(std::move(text)), horizontal_(horizontal), cells_(std::move(cells)) {
  // Cells store this word's address, so the word must stay where it was built.
  for (LetterDataBase* cell : cells_) cell->AssociateWordItem(*this);
}

LetterList WordDataBase::CrossLetterDatas() const {
  return Where(cells_, [](const auto& cell) { return cell.IsCross(); });
}

bool WordDataBase::CheckWordToComplete() const {
  // A cell in `IS_FILL_NOT_COMPLETE` counts as filled but still holds the word back, as does one
  // under a butterfly.
  return !complete_ && std::ranges::all_of(cells_, [](const LetterDataBase* cell) {
    return cell->IsFill() && cell->GetLetterState() != LetterState::IS_FILL_NOT_COMPLETE;
  });
}

void WordDataBase::MarkComplete() {
  if (complete_) return;
  complete_ = true;
  for (LetterDataBase* cell : cells_) cell->SetLetterState(LetterState::IS_SHOWN);
}

LetterList WordDataBase::GetUnfinishedLetters() const {
  return Where(cells_, [](const auto& cell) { return cell.IsOpen(); });
}

LetterList WordDataBase::GetUnfinishedCrossLetters() const {
  return Where(cells_, [](const auto& cell) { return cell.IsOpen() && cell.IsCross(); });
}

LetterList WordDataBase::GetUnfinishedLettersExceptCross() const {
  return Where(cells_, [](const auto& cell) { return cell.IsOpen() && !cell.IsCross(); });
}

LetterList WordDataBase::GetUnfinishedSpecificLetters(std::string_view letter) const {
  return Where(cells_, [&](const auto& cell) { return cell.IsOpen() && cell.LetterStr() == letter; });
}

std::string WordDataBase::GetWordCorrectSound() const {
  // Completing the word turns butterfly cells to `IS_SHOWN`, after which this count would be 0.
  const bool freesButterfly =
      std::ranges::count(cells_, LetterState::IS_BUTTERFLY, &LetterDataBase::GetLetterState) > 0;
  return freesButterfly ? "game_btf_right" : "game_word_correct";
}
