#pragma once

#include <map>
#include <set>

#include "core/Singleton.h"

enum class ExtraWordsEvent {
  OnSpellWord = 0,  ///< a new extra word was collected
  ShowGuide = 1,
  ShowRepeatTip = 2,  ///< carries the word, which was collected before
  GetCoinComplete = 3,
  OnLetterFlyArrive = 4,      ///< from the level screen; carries the letter that reached the button
  OnLetterFlyLastArrive = 5,  ///< from the level screen
};

/// The extra words collected in each language, and the bar that they all fill toward coins.
class ExtraWords {
 public:
  /// Reads a language's words from the save.
  void Load(const std::string& languageCode);
  /// Collects a new word, which adds one to the bar.
  void Add(const std::string& languageCode, const std::string& word);
  bool Contains(const std::string& languageCode, const std::string& word) const;
  std::vector<std::string> GetWords(const std::string& languageCode) const;
  /// Forgets the words of every loaded language; the bar stays.
  void Clear();

  /// The words counted since the last claim, which may be enough for several bars.
  int Progress() const;
  /// The words that fill the current bar.
  int ProgressTotal() const;
  /// The words that fill the bar of that claim, counted from 0.
  static int NeedProgress(int index);
  /// The bar, from 0 to 1.
  float GetProgress() const;

  /// The coins for one bar.
  static int QvRewardCoin();
  bool CanGetCoin() const { return Progress() >= ProgressTotal(); }
  /// The coins that `GetCoin` would grant.
  int GetCoinNum() const;
  /// Turns every full bar into coins, without notifying the counters.
  void GetCoin();

 private:
  std::map<std::string, std::set<std::string>> wordsDic_;
};

/// Collects the valid words that the player finds beyond the grid, over all levels and modes, and pays for them.
class ExtraWordsManager : public Singleton<ExtraWordsManager> {
 public:
  ExtraWordsManager();

  const ExtraWords& Data() const { return data_; }
  /// Whether the player has come far enough for words to be collected.
  bool LevelOpen() const;
  /// Whether the level screen shows the extra-words button.
  bool Switch() const;

  /// Collects a traced extra word. True when it had been collected before, in any level.
  bool Spell(const std::string& word);
  /// Sends `ShowGuide` and answers true, the first time only.
  bool CheckGuide();
  /// Claims the full bars, if any, and sends `GetCoinComplete`.
  void GetCoin();
  /// The extra words of the level being played.
  std::vector<std::string> GetWords() const;

  void ChangeLanguage(const std::string& languageCode);
  /// Reports and forgets the collected words.
  void Clear();

 private:
  ExtraWords data_;
  std::string languageCode_;
};
