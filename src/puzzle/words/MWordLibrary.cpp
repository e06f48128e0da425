/*
 * Holds dictionary texts per language and answers word lookups from one sorted list.
 */
#include "puzzle/words/MWordLibrary.h"

#include <algorithm>

#include "core/Logging.h"
#include "platform/Json.h"
#include "platform/Text.h"

void MWordLibrary::Add(const std::string& languageCode, std::string json) { cache_[languageCode] = std::move(json); }

void MWordLibrary::Load(const std::string& languageCode) {
  // Cleared first, so a failed load leaves no words of the previous language behind.
  sortedWords_.clear();
  const auto cached = cache_.find(languageCode);
  const auto document = cached == cache_.end() ? std::nullopt : ParseJson(cached->second);
  auto words = document ? JsonMember<std::vector<std::string>>(*document, "allwords") : std::nullopt;
  if (!words) {
    Logging::Error("{} allwords not Exist !!!", languageCode);
    return;
  }
  sortedWords_ = std::move(*words);
  // WordExists uses binary search, which needs this order; a list that arrives sorted skips the
  // sort.
  if (!std::ranges::is_sorted(sortedWords_)) std::ranges::sort(sortedWords_);
}

bool MWordLibrary::WordExists(std::string_view word) const {
  return std::ranges::binary_search(sortedWords_, Text::ToLower(word));
}
