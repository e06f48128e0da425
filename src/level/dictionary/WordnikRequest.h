#pragma once

#include "core/Prelude.h"

/// One meaning of a word.
struct Definitions {
  std::string partOfSpeech, text;
};

/// The client of the online dictionary, whose address and key are the settings "dictionary.url" and "dictionary.key".
/// It neither retries nor caches.
class WordnikRequest {
 public:
  /// The definitions and the word; or none, and the response code in decimal.
  using Callback = std::function<void(const std::optional<std::vector<Definitions>>& result, const std::string& word)>;

  /// For a word in lower case. Calls back exactly once, in a later frame, unless the owner is gone by then.
  static void GetWordDefinitions(OwnerRef owner, const std::string& word, Callback callback);
};
