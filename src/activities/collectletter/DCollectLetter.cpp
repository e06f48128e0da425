/*
 * Keeps the activity's state in SettingsX, where a value of one language gets the language code
 * added to its key. The store cannot be asked which codes it holds, so the language writers first
 * put their code on a remembered list, and the clearing methods walk that list. Lists and the run
 * counter are range-checked as they are read, and fall back to an empty list or a fixed pair.
 */
#include "activities/collectletter/DCollectLetter.h"

#include <algorithm>
#include <climits>

#include "platform/Text.h"
#include "save/SettingsX.h"

// Key "score" with code "en" gives "score_en"; the module prefix is added later by StoreKey, Write
// or Delete.
std::string DCollectLetter::LanguageKey(std::string_view key, const std::string& code) {
  return std::string(key) + "_" + code;
}

// Must run in each method that writes a language key, because a code not listed here is passed
// over by DeleteForEveryLanguage and its value would outlive the run. A code already listed is not
// written again.
void DCollectLetter::RememberLanguage(const std::string& code) {
  auto codes = AnimationLanguageCodes();
  if (std::ranges::find(codes, code) != codes.end()) return;
  codes.push_back(code);
  SettingsX::SetStringArray(StoreKey(Keys::AnimationLanguageCode), codes);
}

std::vector<std::string> DCollectLetter::AnimationLanguageCodes() const {
  return SettingsX::GetStringArray(StoreKey(Keys::AnimationLanguageCode));
}

void DCollectLetter::DeleteForEveryLanguage(std::string_view key) {
  for (const auto& code : AnimationLanguageCodes()) Delete(LanguageKey(key, code));
}

std::vector<std::string> DCollectLetter::LoadCollectWords(const std::string& code) const {
  return SettingsX::GetStringArray(StoreKey(LanguageKey(Keys::CollectWords, code)));
}

void DCollectLetter::SaveCollectWords(const std::string& code, const std::vector<std::string>& words) {
  RememberLanguage(code);
  SettingsX::SetStringArray(StoreKey(LanguageKey(Keys::CollectWords, code)), words);
}

void DCollectLetter::ClearCollectWords() { DeleteForEveryLanguage(Keys::CollectWords); }

void DCollectLetter::SaveScore(const std::string& code, int score) {
  RememberLanguage(code);
  Write<int>(LanguageKey(Keys::Score, code), score);
}

// The check covers the list as a whole: when it yields no value, no id is kept and the caller sees
// an empty list.
std::vector<int> DCollectLetter::CanClaimIds() const {
  const std::string key = StoreKey(Keys::CanClaimIds);
  return CheckedNumber::AllInRange(SettingsX::GetIntArray(key), key, 0, CheckedNumber::kMostId)
      .value_or(std::vector<int>{});
}
void DCollectLetter::SetCanClaimIds(const std::vector<int>& ids) {
  SettingsX::SetIntArray(StoreKey(Keys::CanClaimIds), ids);
}
std::vector<int> DCollectLetter::UnlockIds() const {
  const std::string key = StoreKey(Keys::UnlockIds);
  return CheckedNumber::AllInRange(SettingsX::GetIntArray(key), key, 0, CheckedNumber::kMostId)
      .value_or(std::vector<int>{});
}
void DCollectLetter::SetUnlockIds(const std::vector<int>& ids) {
  SettingsX::SetIntArray(StoreKey(Keys::UnlockIds), ids);
}

// Stored as "times_count": "7_3" reads as run 7, the third distinct one. A text without exactly
// two parts, a part that is not a number, or a count below 1 gives the fallback pair.
std::pair<int, int> DCollectLetter::UserTimes() const {
  const auto parts = Text::Split(Read<std::string>(Keys::UserTimes, ""), '_');
  if (parts.size() == 2) {
    const auto times = Text::ParseInt(parts[0]);
    const auto count = Text::ParseInt(parts[1]);
    if (times && count && CheckedNumber::InRange(*times, StoreKey(Keys::UserTimes), -1, INT_MAX) &&
        CheckedNumber::InRange(*count, StoreKey(Keys::UserTimes), 1, CheckedNumber::kMostCount))
      return {*times, *count};
  }
  return {-1, 1};
}

void DCollectLetter::SetUserTimes(int activityTimes, int count) {
  Write<std::string>(Keys::UserTimes, fmt::format("{0}_{1}", activityTimes, count));
}

std::vector<std::string> DCollectLetter::LoadAnimFlyWords(const std::string& code) const {
  return SettingsX::GetStringArray(StoreKey(LanguageKey(Keys::AnimationFlyWords, code)));
}

// Words are appended even when already present, since the effect takes the number of letters to
// fly from the length of this list.
void DCollectLetter::AddAnimationFlyWord(const std::string& code, const std::string& word) {
  RememberLanguage(code);
  auto words = LoadAnimFlyWords(code);
  words.push_back(word);
  SettingsX::SetStringArray(StoreKey(LanguageKey(Keys::AnimationFlyWords, code)), words);
}

void DCollectLetter::ClearAnimationFlyWords() { DeleteForEveryLanguage(Keys::AnimationFlyWords); }

// Remembering comes first so that the loop covers the new code too: with "en" and "es" known,
// saving 40 for "fr" writes 40 under all three.
void DCollectLetter::SaveAnimScore(const std::string& code, int score) {
  RememberLanguage(code);
  for (const auto& known : AnimationLanguageCodes()) Write<int>(LanguageKey(Keys::AnimationScore, known), score);
}

void DCollectLetter::ClearAnimationScore() { DeleteForEveryLanguage(Keys::AnimationScore); }

// The list of codes must survive until the last language value is deleted, and is kept afterwards
// as well.
void DCollectLetter::ResetRun() {
  DeleteForEveryLanguage(Keys::CollectWords);
  DeleteForEveryLanguage(Keys::Score);
  Delete(Keys::CanClaimIds);
  Delete(Keys::UnlockIds);
  DeleteForEveryLanguage(Keys::AnimationFlyWords);
  DeleteForEveryLanguage(Keys::AnimationScore);
  Delete(Keys::AnimPassLevelCollect);
  Delete(Keys::AnimationStageIndex);
  Delete(Keys::AnimLastClaimFinish);
}
