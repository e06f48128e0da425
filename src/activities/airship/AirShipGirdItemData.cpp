/*
 * Chooses the cells on which the airship drops something. The constructor takes one of two ways:
 * with a reward it picks whole words, whose first letters are revealed and whose other cells get
 * coins; without one it picks single letters to reveal and no coins. Both start with strict rules
 * that spread the choice out and keep off cells holding other items, and relax them step by step
 * until the count is reached or the words run out.
 */
#include "activities/airship/AirShipGirdItemData.h"

#include <algorithm>

#include "level/grid/GridItemLayer.h"
#include "platform/Random.h"
#include "puzzle/model/WordDataBase.h"
#include "puzzle/play/GameManager.h"

namespace {

bool Contains(const auto& list, const auto* item) { return std::ranges::find(list, item) != list.end(); }

}  // namespace

// The count means words with a reward and letters without one. A count of zero or less, or an
// empty word list, leaves both lists empty.
AirShipGirdItemData::AirShipGirdItemData(int count, bool isReward, AirShipType airShipType, const WordList& words)
    : isReward_(isReward), type_(airShipType) {
  if (count <= 0 || words.empty()) return;
  isReward ? SelectLetters(count, words) : SelectLetterNoCoins(count, words);
}

// Builds a new list by inserting each cell at a drawn index, so the word's own list keeps its
// order. The first cell needs no draw.
LetterList AirShipGirdItemData::ListRandom(const LetterList& list) {
  LetterList result;
  for (LetterDataBase* cell : list) {
    const int at = result.empty() ? 0 : Random::Range(0, static_cast<int>(result.size()));
    result.insert(result.begin() + at, cell);
  }
  return result;
}

// With no view or no layer a cell counts as free.
bool AirShipGirdItemData::HasGridItem(const LetterDataBase& cell) {
  IGameView* view = GameManager::Instance().CurGameView();
  GridItemLayer* layer = view ? view->GetGridItemLayer() : nullptr;
  return layer && layer->HasGridItem(cell.LetterId());
}

// Also true for a cell that is itself chosen, since its words contain it.
bool AirShipGirdItemData::IsOneWord(const LetterDataBase& cell, const LetterList& chosen) {
  return std::ranges::any_of(cell.WordItems(), [&](const WordDataBase* word) {
    return std::ranges::any_of(word->LetterDatas(),
                               [&](const LetterDataBase* other) { return Contains(chosen, other); });
  });
}

bool AirShipGirdItemData::IsContainOtherGirdItem(const WordDataBase& word) {
  return std::ranges::any_of(word.LetterDatas(), [](const LetterDataBase* cell) { return HasGridItem(*cell); });
}

bool AirShipGirdItemData::IsCrossWithOtherSelectWord(const WordList& chosen, const WordDataBase& word) {
  for (const LetterDataBase* cell : word.CrossLetterDatas()) {
    for (const WordDataBase* crossing : cell->WordItems()) {
      if (Contains(chosen, crossing)) return true;
    }
  }
  return Contains(chosen, &word);
}

// Guards first letters, which get revealed, against falling on another word's coins. It looks both
// ways: this word's first letter on a crossing of a chosen word, and a chosen word's first letter
// anywhere in this word.
bool AirShipGirdItemData::IsFirstLetterContainCoin(const WordList& chosen, const WordDataBase& word) {
  const LetterDataBase* first = word.GetFirstLetter();
  return std::ranges::any_of(chosen, [&](const WordDataBase* other) {
    return Contains(other->CrossLetterDatas(), first) || Contains(word.LetterDatas(), other->GetFirstLetter());
  });
}

// With two words that do not cross and a count of 3, the first pass takes one free cell from each
// and the second pass takes the third from what is left. If the words have fewer distinct cells
// than the count, the result is shorter.
void AirShipGirdItemData::SelectLetterNoCoins(int count, const WordList& words) {
  int chosen = 0;
  const auto take = [&](LetterDataBase* cell) {
    completeLetters_.push_back(cell);
    return ++chosen >= count;
  };
  // One cell a word, none sharing a word with another; then any free cell; then any cell at all.
  for (const WordDataBase* word : words) {
    for (LetterDataBase* cell : ListRandom(word->LetterDatas())) {
      if (Contains(completeLetters_, cell) || IsOneWord(*cell, completeLetters_) || HasGridItem(*cell)) continue;
      if (take(cell)) return;
      break;
    }
  }
  for (const bool allowItems : {false, true}) {
    for (const WordDataBase* word : words) {
      for (LetterDataBase* cell : ListRandom(word->LetterDatas())) {
        if (Contains(completeLetters_, cell) || (!allowItems && HasGridItem(*cell))) continue;
        if (take(cell)) return;
      }
    }
  }
}

void AirShipGirdItemData::SelectLetters(int count, const WordList& words) {
  WordList chosen;
  using Skip = bool (*)(const WordList&, const WordDataBase&);
  // From strict to loose: no other item in the word and no crossing with a chosen one; crossings
  // allowed if first letters stay clear; other items allowed except on the first letter; only the
  // first letter free; any word.
  const Skip passes[] = {
      [](const WordList& picked, const WordDataBase& word) {
        return IsContainOtherGirdItem(word) || IsCrossWithOtherSelectWord(picked, word);
      },
      [](const WordList& picked, const WordDataBase& word) {
        return IsContainOtherGirdItem(word) || IsFirstLetterContainCoin(picked, word);
      },
      [](const WordList& picked, const WordDataBase& word) {
        const LetterDataBase* first = word.GetFirstLetter();
        return (first && HasGridItem(*first)) || IsFirstLetterContainCoin(picked, word);
      },
      [](const WordList&, const WordDataBase& word) {
        const LetterDataBase* first = word.GetFirstLetter();
        return first && HasGridItem(*first);
      },
      [](const WordList&, const WordDataBase&) { return false; },
  };
  // Words chosen in an earlier pass stay, and each pass goes through the list from the start to
  // fill what is still lacking.
  for (const Skip skip : passes) {
    for (WordDataBase* word : words) {
      if (static_cast<int>(chosen.size()) >= count) break;
      if (Contains(chosen, word) || skip(chosen, *word)) continue;
      chosen.push_back(word);
    }
    if (static_cast<int>(chosen.size()) >= count) break;
  }
  // The revealed letters must be gathered first, because SelectItemLetter leaves them out. One
  // chosen word of four letters gives one revealed letter and three coins.
  SelectCompleteLetters(chosen);
  SelectItemLetter(chosen);
}

void AirShipGirdItemData::SelectCompleteLetters(const WordList& words) {
  for (const WordDataBase* word : words) {
    LetterDataBase* first = word->GetFirstLetter();
    if (first && !Contains(completeLetters_, first)) completeLetters_.push_back(first);
  }
}

void AirShipGirdItemData::SelectItemLetter(const WordList& words) {
  for (const WordDataBase* word : words) {
    for (LetterDataBase* cell : word->LetterDatas()) {
      // A cell where two chosen words cross is met twice but gets a single coin, or none if it is
      // the first letter of either word.
      if (!Contains(completeLetters_, cell) && !Contains(selectItemLetters_, cell)) selectItemLetters_.push_back(cell);
    }
  }
}
