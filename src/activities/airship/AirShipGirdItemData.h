#pragma once

#include "activities/airship/AirShipModes.h"
#include "puzzle/model/LetterDataBase.h"

/// One placement of the airship: the cells that it reveals and, when an ad earned it, the cells that carry a coin until
/// they are solved. Built for the level in play; not saved.
class AirShipGirdItemData {
 public:
  /// `words` in the order of the level's word list; `count` cells without an ad, words with one.
  AirShipGirdItemData(int count, bool isReward, AirShipType airShipType, const WordList& words);

  bool IsReward() const { return isReward_; }
  AirShipType CurAirShipType() const { return type_; }
  const LetterList& CompleteLetters() const { return completeLetters_; }
  const LetterList& SelectItemLetters() const { return selectItemLetters_; }

  /// The input in a random order in which its first element always comes last.
  static LetterList ListRandom(const LetterList& list);

 private:
  void SelectLetterNoCoins(int count, const WordList& words);
  void SelectLetters(int count, const WordList& words);
  void SelectCompleteLetters(const WordList& words);
  void SelectItemLetter(const WordList& words);
  static bool IsOneWord(const LetterDataBase& cell, const LetterList& chosen);
  static bool HasGridItem(const LetterDataBase& cell);
  static bool IsContainOtherGirdItem(const WordDataBase& word);
  static bool IsCrossWithOtherSelectWord(const WordList& chosen, const WordDataBase& word);
  static bool IsFirstLetterContainCoin(const WordList& chosen, const WordDataBase& word);

  bool isReward_;
  AirShipType type_;
  LetterList completeLetters_, selectItemLetters_;
};
