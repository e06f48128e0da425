/*
 * Ranks words by unfinished letters, then length, comparing them as pairs: (3, 4) beats (2, 7),
 * and (3, 5) beats (3, 4).
 */
#include "level/hints/Hint4UseHelper.h"

#include <utility>

#include "puzzle/model/WordDataBase.h"

WordDataBase* Hint4UseHelper::GetMaxValuableWord4WordMode(const WordList& words) {
  const auto value = [](const WordDataBase* word) {
    return std::pair(word->GetUnfinishedLetters().size(), word->WordLen());
  };
  WordDataBase* best = nullptr;
  for (WordDataBase* word : words) {
    if (!best || (!word->IsComplete() && value(word) > value(best))) best = word;
  }
  return best;
}
