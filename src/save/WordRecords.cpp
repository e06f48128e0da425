/*
 * Keeps extra words as one stored list per language, sorted and without duplicates, and found
 * words as a single list that belongs to one stored level number.
 */
#include "save/WordRecords.h"

#include <fmt/format.h>

namespace {

// The suffix keeps these lists apart from the older one under plain "words".
std::string WordsKey(const std::string& language) { return "words_" + language; }

}  // namespace

std::set<std::string> DExtraWords::GetWords(const std::string& language) const {
  const auto words = Read<std::vector<std::string>>(WordsKey(language));
  return {words.begin(), words.end()};
}

void DExtraWords::SetWords(const std::string& language, const std::set<std::string>& words) {
  Write<std::vector<std::string>>(WordsKey(language), {words.begin(), words.end()});
}

void DExtraWords::ClearWords(const std::string& language) { Delete(WordsKey(language)); }

std::string DWordFound::GetWords(int level) const {
  return level == Level() ? fmt::format("{}", fmt::join(Found(), ",")) : std::string();
}

void DWordFound::AddWord(const std::string& word, int level) {
  // Compared before SetLevel changes the stored number: with level 7 stored, a word of level 8
  // starts an empty list.
  auto words = level == Level() ? Found() : std::vector<std::string>();
  words.push_back(word);
  SetLevel(level);
  SetFound(words);
}
