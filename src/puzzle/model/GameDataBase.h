#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/model/GamePlayType.h"
#include "puzzle/model/MLevelBase.h"
#include "puzzle/model/WordDataBase.h"

/// What the player has found in one level. Each list is in the order of finding; cells are their ids in decimal.
struct LevelProgress {
  std::vector<std::string> completeWords;
  std::vector<std::string> hintLetters;
  std::vector<std::string> rewardAdLetters;
  std::vector<std::string> extraWords;
  std::vector<std::string> recentWords;  ///< answers and extra words alike

  bool IsFresh() const { return completeWords.empty() && hintLetters.empty() && extraWords.empty(); }
};

/// The cells, the words and the progress of the level being played; a new one is made at every entry. Whatever it
/// records is saved before the call returns. A mode derives from it to say where progress is kept and what a win means.
class GameDataBase {
 public:
  GameDataBase(const GameDataBase&) = delete;
  GameDataBase& operator=(const GameDataBase&) = delete;
  virtual ~GameDataBase() = default;

  /// Builds the grid and restores saved progress. Called once, before anything else.
  void InitLevelData(GamePlayType type, MLevelBase level);
  /// Advances the mode's progress.
  virtual void OnLevelComplete() = 0;

  // The level

  GamePlayType GetGamePlayType() const { return gamePlayType_; }
  const MLevelBase& GetLevelData() const { return level_.value(); }
  /// In the record's order, which decides hints, tips and events.
  std::deque<WordDataBase>& GetWords() { return words_; }
  const std::deque<WordDataBase>& GetWords() const { return words_; }
  /// By id, so row by row.
  std::map<int, LetterDataBase>& GetLetters() { return letters_; }
  /// Null when the level has no such word or cell.
  WordDataBase* GetWordData(std::string_view text);
  LetterDataBase* GetLetterData(int letterId);
  const std::vector<std::string>& GetAllWordStr() const { return GetLevelData().GetKeyWordStrList(); }
  int GetWordsCount() const { return static_cast<int>(words_.size()); }
  int GetWordMinLength() const { return minWordLength_; }
  int GetWordMaxLength() const { return maxWordLength_; }
  std::vector<std::string> GetUnfinishedWords() const;
  int GetUnfinishedWordsNum() const;

  // Progress

  void OnWordComplete(const std::string& text);
  /// Notes the complete words through these cells as found; true when any of them is new.
  bool RecordWord(const LetterList& cells);
  /// False, changing nothing, for a word already found in this level.
  bool OnExtraRecord(const std::string& text);
  void OnHintsRecord(const LetterList& cells);
  /// Only normal levels keep these cells.
  void OnRewardAdRecord(const LetterList& cells);

  const std::vector<std::string>& GetExtraWords() const { return progress_.extraWords; }
  int GetBonusCount() const { return static_cast<int>(progress_.extraWords.size()); }
  /// Every word found in this level, answers and extra words alike.
  const std::vector<std::string>& GetRecentLevelWordList() const { return progress_.recentWords; }
  void ClearRecentWordList();

  /// Answers spelt in a row; counted in normal levels only.
  int GetContinuousSpeltKeyNum() const { return continueSpeltKeyWordNum_; }
  void AddContinuousSpeltKeyNum();
  void ResetContinuousSpeltKeyNum() { continueSpeltKeyWordNum_ = 0; }

 protected:
  using Texts = std::vector<std::string>;

  GameDataBase() = default;

  virtual LevelProgress LoadProgress() const = 0;
  virtual void SaveCompleteWordsData(const Texts& words) = 0;
  virtual void SaveHintLettersData(const Texts& cells) = 0;
  virtual void SaveRewardAdLettersData(const Texts&) {}
  virtual void SaveExtraWordsData(const Texts& words) = 0;
  virtual void SaveRecentWordsData(const Texts& words) = 0;

 private:
  void BuildLetters(const CrossProblem& question);
  void BuildWords(const CrossProblem& question);
  void InitLocalData();
  void InitState();
  void RestoreLetters(const Texts& ids, LetterState state);

  GamePlayType gamePlayType_ = GamePlayType::None;
  std::optional<MLevelBase> level_;
  std::map<int, LetterDataBase> letters_;
  std::deque<WordDataBase> words_;  // a deque never moves what the cells point at
  int minWordLength_ = 0;
  int maxWordLength_ = 0;
  LevelProgress progress_;
  int continueSpeltKeyWordNum_ = 0;
};

/// The level's data as those see it who don't care about the mode.
using IGameData = GameDataBase;
