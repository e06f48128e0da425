#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "save/SaveRecord.h"

/// The extra words that the player has found, by language, and the progress towards their coin rewards.
class DExtraWords : public Singleton<DExtraWords>, SaveRecord {
 public:
  DExtraWords() : SaveRecord("extra_words") {}

  std::set<std::string> GetWords(const std::string& language) const;
  void SetWords(const std::string& language, const std::set<std::string>& words);
  void ClearWords(const std::string& language);

  /// The list from before words were kept by language.
  STORED_VALUE(std::vector<std::string>, Words, "words");
  /// Extra words counted since the last coin reward.
  STORED_VALUE(int, Progress, "progress");
  /// Reward steps paid so far.
  STORED_VALUE(int, RewardedIndex, "rewarded_index");

  STORED_VALUE(int, GuideStep, "guide_step");
  bool HasGuide() const { return Has("guide_step"); }

  /// An extra word has been spelt at least once. This cannot be taken back.
  bool FirstSpelled() const { return Has("first_spelled"); }
  void SetFirstSpelled() { Write<int>("first_spelled", 1); }
};

/// The words found in one level, in the order found.
class DWordFound : public Singleton<DWordFound>, SaveRecord {
 public:
  DWordFound() : SaveRecord("word_found") {}

  STORED_VALUE(int, Level, "level");

  /// The words joined with ","; empty for any level but the stored one.
  std::string GetWords(int level) const;
  /// A word of another level replaces the list.
  void AddWord(const std::string& word, int level);

 private:
  STORED_VALUE(std::vector<std::string>, Found, "words_found");
};
