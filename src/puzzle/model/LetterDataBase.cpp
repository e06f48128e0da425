/*
 * Keeps each cell's list of words free of duplicates and, once a cell is revealed, completes those
 * of its words that have no unrevealed cell left.
 */
#include "puzzle/model/LetterDataBase.h"

#include <algorithm>

#include "puzzle/model/WordDataBase.h"

WordList LetterDataBase::OnLetterSolve() {
  WordList completed;
  for (WordDataBase* word : words_) {
    if (!word->CheckWordToComplete()) continue;
    word->MarkComplete();
    completed.push_back(word);
  }
  return completed;
}

void LetterDataBase::AssociateWordItem(WordDataBase& word) {
  if (std::ranges::count(words_, &word) == 0) words_.push_back(&word);
}
