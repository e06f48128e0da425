#pragma once

#include <map>

#include "core/Singleton.h"

/// The valid words of the language being played.
class MWordLibrary : public Singleton<MWordLibrary> {
 public:
  /// Keeps a language's dictionary for `Load`: the JSON text {"allwords": [...]}, its words in lower case.
  void Add(const std::string& languageCode, std::string json);
  /// Lets go of a language's dictionary, kept by `Add`; the loaded words stay.
  void LetGo(const std::string& languageCode) { cache_.erase(languageCode); }
  /// Makes that language the loaded one. Without a readable dictionary it logs an error and knows no words.
  void Load(const std::string& languageCode);
  /// In any case of letters.
  bool WordExists(std::string_view word) const;

 private:
  std::map<std::string, std::string> cache_;
  std::vector<std::string> sortedWords_;
};
