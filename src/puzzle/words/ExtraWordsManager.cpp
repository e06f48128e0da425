/*
 * Keeps the extra words found per language and turns them into coins. ExtraWordsManager::Spell
 * decides whether a word is new and passes it to ExtraWords, which updates its in-memory set, the
 * save and one progress count shared by all languages. Bar sizes come from configuration and
 * depend on how many bars were claimed before, so progress and the rewarded index must change
 * together. Language changes go through ChangeLanguage, which loads the saved set before words are
 * added to it.
 */
#include "puzzle/words/ExtraWordsManager.h"

#include <algorithm>

#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/play/GameManager.h"
#include "save/DPlayData.h"
#include "save/WordRecords.h"
#include "services/analytics/Logger.h"

namespace {

constexpr int kDefaultWordsPerBar = 5;

DExtraWords& Saved() { return DExtraWords::Instance(); }

struct Claim {
  int bars = 0;
  int wordsLeft = 0;
};

// Works out a claim without changing the save, so the coin preview and the real claim agree. With
// bar sizes 5 and 10, nothing claimed yet and 17 words, it takes 5, then 10, and stops at 2 words
// left: two bars. The loop ends because NeedProgress is always positive.
Claim PendingClaim() {
  Claim claim{0, Saved().Progress()};
  while (true) {
    const int needed = ExtraWords::NeedProgress(Saved().RewardedIndex() + claim.bars);
    if (claim.wordsLeft < needed) return claim;
    claim.wordsLeft -= needed;
    ++claim.bars;
  }
}

}  // namespace

void ExtraWords::Load(const std::string& languageCode) { wordsDic_[languageCode] = Saved().GetWords(languageCode); }

// Raises progress even for a word already in the set, so callers check Contains first. The whole
// set is handed to the save, which is why the language should be loaded beforehand.
void ExtraWords::Add(const std::string& languageCode, const std::string& word) {
  auto& words = wordsDic_[languageCode];
  words.insert(word);
  Saved().SetWords(languageCode, words);
  Saved().SetProgress(Progress() + 1);
}

bool ExtraWords::Contains(const std::string& languageCode, const std::string& word) const {
  const auto words = wordsDic_.find(languageCode);
  return words != wordsDic_.end() && words->second.contains(word);
}

std::vector<std::string> ExtraWords::GetWords(const std::string& languageCode) const {
  const auto words = wordsDic_.find(languageCode);
  if (words == wordsDic_.end()) return {};
  return {words->second.begin(), words->second.end()};
}

void ExtraWords::Clear() {
  // Walks the loaded languages to clear their saved words, so the map itself can be emptied only
  // afterwards.
  for (const auto& [languageCode, words] : wordsDic_) Saved().ClearWords(languageCode);
  wordsDic_.clear();
}

int ExtraWords::Progress() const { return Saved().Progress(); }

int ExtraWords::ProgressTotal() const { return NeedProgress(Saved().RewardedIndex()); }

int ExtraWords::NeedProgress(int index) {
  const std::vector<int> needs = QvConfigManager::Instance().GetExtraWordsProgressArr();
  if (needs.empty()) return kDefaultWordsPerBar;
  // Claims beyond the configured list keep using its last entry: with sizes 5 and 10, index 6
  // still needs 10. An empty list or a non-positive entry falls back to the default, which also
  // keeps GetProgress from dividing by zero.
  const int needed = needs[std::clamp(index, 0, static_cast<int>(needs.size()) - 1)];
  return needed > 0 ? needed : kDefaultWordsPerBar;
}

float ExtraWords::GetProgress() const {
  // Clamped because unclaimed words can exceed one bar: 12 words against a bar of 5 shows as 1.
  return std::clamp(static_cast<float>(Progress()) / static_cast<float>(ProgressTotal()), 0.0f, 1.0f);
}

int ExtraWords::QvRewardCoin() { return QvConfigManager::Instance().GetExtraWordsExchangeCoin(); }

int ExtraWords::GetCoinNum() const { return PendingClaim().bars * QvRewardCoin(); }

void ExtraWords::GetCoin() {
  // Taken once, before anything is saved, since both setters below change what PendingClaim would
  // return. Leftover words carry over to the next bar.
  const Claim claim = PendingClaim();
  const int coins = claim.bars * QvRewardCoin();
  Saved().SetRewardedIndex(Saved().RewardedIndex() + claim.bars);
  Saved().SetProgress(claim.wordsLeft);
  BagManager::Instance().AddItem(ItemId::Coin, coins, false, "extra_word");
  Logging::Debug("Extra_Words   {} bars claimed for {} coins", claim.bars, coins);
}

ExtraWordsManager::ExtraWordsManager() { ChangeLanguage(MultiLanguageManager::Instance().GetCurLanguageType()); }

bool ExtraWordsManager::LevelOpen() const {
  return DPlayData::Instance().TopLevel() >= QvConfigManager::Instance().GetExtraWordsShowLevel();
}

bool ExtraWordsManager::Switch() const {
  return LevelOpen() && QvConfigManager::Instance().GetExtraWordsSwitch() && Saved().FirstSpelled();
}

bool ExtraWordsManager::Spell(const std::string& word) {
  if (!LevelOpen()) return false;
  // Set before the repeat check, because Switch keeps the button hidden until this has happened
  // once.
  Saved().SetFirstSpelled();
  if (data_.Contains(languageCode_, word)) {
    EventCenter::Send(ExtraWordsEvent::ShowRepeatTip, word);
    return true;
  }
  data_.Add(languageCode_, word);
  EventCenter::Send(ExtraWordsEvent::OnSpellWord);
  Logging::Debug("Extra_Words   collected {}", word);
  // False covers both a newly collected word and a level too low to collect; only a repeat answers
  // true.
  return false;
}

bool ExtraWordsManager::CheckGuide() {
  if (Saved().HasGuide()) return false;
  EventCenter::Send(ExtraWordsEvent::ShowGuide);
  Saved().SetGuideStep(1);
  return true;
}

void ExtraWordsManager::GetCoin() {
  // Without a full bar, nothing is granted and no completion event goes out.
  if (!data_.CanGetCoin()) return;
  data_.GetCoin();
  EventCenter::Send(ExtraWordsEvent::GetCoinComplete);
}

std::vector<std::string> ExtraWordsManager::GetWords() const {
  // Reads the current level's own list, not the collection in data_; empty when no level is
  // loaded.
  const IGameData* level = GameManager::Instance().CurGameData();
  return level ? level->GetExtraWords() : std::vector<std::string>();
}

void ExtraWordsManager::ChangeLanguage(const std::string& languageCode) {
  languageCode_ = languageCode;
  data_.Load(languageCode_);
}

void ExtraWordsManager::Clear() {
  // Logged before the clear, while the words can still be counted; the number covers the current
  // language only, though the clear covers every loaded one.
  if (Switch()) {
    Analysis::Logger::Log("bonus_collect_num", {{"level", DPlayData::Instance().TopLevel() - 1},
                                                {"num", static_cast<int>(data_.GetWords(languageCode_).size())},
                                                {"lang", languageCode_}});
  }
  data_.Clear();
}
