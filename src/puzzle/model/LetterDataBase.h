#pragma once

#include <string>
#include <vector>

class LetterDataBase;
class WordDataBase;

/// Cells and words belong to the level's `GameDataBase` and last until the next level is entered; whatever may outlive
/// the level keeps their ids or texts instead. Events that carry cells carry a `LetterList`.
using LetterList = std::vector<LetterDataBase*>;
using WordList = std::vector<WordDataBase*>;

inline constexpr int kLetterIdsPerRow = 100;

/// The id of a cell, with rows and columns counted from 0 at the top left.
constexpr int LetterIdAt(int row, int column) { return row * kLetterIdsPerRow + column; }

enum class LetterState {
  IS_NORMAL = 0,             ///< hidden
  IS_SHOWN = 1,              ///< part of a completed word
  IS_HINT = 2,               ///< revealed by a hint
  IS_FILL_NOT_COMPLETE = 3,  ///< filled, yet it completes no word
  IS_REWARD_AD = 4,          ///< revealed for watching an ad
  IS_BUTTERFLY = 5,          ///< hidden under a butterfly
  IS_AIR_SHIP = 6,           ///< revealed by the airship
};

/// One cell of the crossword.
class LetterDataBase {
 public:
  LetterDataBase(int id, std::string letter) : id_(id), letter_(std::move(letter)) {}
  LetterDataBase(const LetterDataBase&) = delete;
  LetterDataBase& operator=(const LetterDataBase&) = delete;

  int LetterId() const { return id_; }
  int Row() const { return id_ / kLetterIdsPerRow; }
  int Column() const { return id_ % kLetterIdsPerRow; }
  /// One letter, in UTF-8.
  const std::string& LetterStr() const { return letter_; }
  /// The words through this cell, in the level's order.
  const WordList& WordItems() const { return words_; }
  bool IsCross() const { return words_.size() >= 2; }

  LetterState GetLetterState() const { return state_; }
  /// Sends no event: the caller tells the views.
  void SetLetterState(LetterState state) { state_ = state; }
  /// Hidden and free for a hint, which a butterfly's cell is not.
  bool IsOpen() const { return state_ == LetterState::IS_NORMAL; }
  bool IsFill() const { return !IsOpen() && state_ != LetterState::IS_BUTTERFLY; }

  /// To be called once the cell is revealed: marks the words that it completes, and returns them.
  WordList OnLetterSolve();
  void AssociateWordItem(WordDataBase& word);

 private:
  int id_;
  std::string letter_;
  LetterState state_ = LetterState::IS_NORMAL;
  WordList words_;
};
