/*
 * Tracks which letters of the wheel are golden in the current level and counts those used in
 * completed words. The game-start event fixes the level, the play type and whether golden letters
 * apply; the letter set-up event then loads or creates the saved list of golden wheel indexes and
 * shows it on the letters. After that, selection events gather the traced letters, a completed
 * word counts the golden ones among them, and a wrong word takes one index off the list. Set-up
 * must come before the other letter events, because the list holds positions in the letters it
 * delivered.
 */
#include "activities/golden/GoldenLetterManager.h"

#include <fmt/format.h>
#include <algorithm>

#include "activities/core/NewActivityManager.h"
#include "activities/race/ARankActivityManager.h"
#include "activities/race/RankUtil.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "level/wheel/LetterSpelt.h"
#include "platform/Json.h"
#include "platform/Text.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/model/WordDataBase.h"
#include "save/CheckedNumber.h"
#include "save/DPlayData.h"

// OnGameStart turns support on only for the play types listed here.
GoldenLetterManager::GoldenLetterManager()
    : ADataPersistanceSingleton(std::string(ModuleKey)), SupportGamePlayTypes{GamePlayType::Normal} {}

void GoldenLetterManager::Log(std::string_view text) const { Logging::Debug(fmt::format("GoldenLetter: {0}", text)); }

void GoldenLetterManager::Init() {
  EventCenter::AddListener(GameEventKeys::GameStart, this, &GoldenLetterManager::OnGameStart);
  EventCenter::AddListener(EventKeys::EventLetterInitSuccess, this, &GoldenLetterManager::OnLetterInitSuccess);
  EventCenter::AddListener(EventKeys::EventLetterSelectedStateChange, this,
                           &GoldenLetterManager::OnLetterSelectedStateChange);
  EventCenter::AddListener(EventKeys::EventSpeltWrongWord, this, [this] { OnSpeltWrongWord(); });
  EventCenter::AddListener(EventKeys::EventMainPlaySpeltEnd, this, &GoldenLetterManager::OnLetterSpeltEnd);
  EventCenter::AddListener(EventKeys::EventLettersSpeltFinishBeforeExecute, this,
                           &GoldenLetterManager::OnLetterSpeltEndBeforeExecute);
  EventCenter::AddListener(EventKeys::EventWordCompleted, this, &GoldenLetterManager::OnWordComplete);
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, this, [this] { OnLanguageChanged(); });
}

// Uses the level and play type that OnGameStart stored last, so a call before the first start
// addresses level 0 of GamePlayType::None.
std::string GoldenLetterManager::LevelKey(std::string_view key) const {
  return fmt::format("{0}_{1}_{2}", key, NameOf(curPlayType_), curLevel_);
}

// Builds its key in the same format as LevelKey, but from its arguments. The two must stay alike,
// because OnWordComplete saves under LevelKey and reads the old count through this method.
int GoldenLetterManager::GetLevelGotGoldenLetters(int level, GamePlayType type) const {
  const std::string key = fmt::format("{0}_{1}_{2}", LevelGotGoldenLettersKey, NameOf(type), level);
  return GetNumber(key, 0, CheckedNumber::kMostCount).value_or(0);
}

// No value and an empty list differ: with no value the next set-up makes all letters golden, while
// an empty list means that they have all been lost.
std::optional<std::vector<int>> GoldenLetterManager::CurrentLevelGoldenLetters() const {
  return GetNumbers(LevelKey(LevelGoldenLettersKey), 0, CheckedNumber::kMostId);
}

void GoldenLetterManager::SetCurrentLevelGoldenLetters(const std::optional<std::vector<int>>& letters) {
  SaveData(LevelKey(LevelGoldenLettersKey), letters ? platform::Json(*letters) : platform::Json());
}

// The first running golden-letter race decides, the daily one before the weekend one. If it is
// finished the answer is false, without a look at the other.
bool GoldenLetterManager::NeedShowGoldenLetter() const {
  for (int type : {NewActivityType::TYPE_DAILY_RANK, NewActivityType::TYPE_WEEKEND_RANK}) {
    const auto* race = NewActivityManager::Instance().GetActivityManagerByType<ARankActivityManager>(type);
    if (race && race->HasRunningRank() && race->RunningKind() == RankEnum::GoldenLetter) return !race->IsRankFinish();
  }
  return false;
}

// A letter's position in curLevelSpeltLetters_ is its wheel index, which is what the saved list
// holds. A letter from outside this wheel is not golden.
bool GoldenLetterManager::IsGoldenLetter(const LetterSpeltBase* letter) const {
  const auto found = std::ranges::find(curLevelSpeltLetters_, letter);
  if (found == curLevelSpeltLetters_.end()) return false;
  const int index = static_cast<int>(found - curLevelSpeltLetters_.begin());
  const auto golden = CurrentLevelGoldenLetters();
  return golden && std::ranges::find(*golden, index) != golden->end();
}

// Support is settled here for the whole level, so a race that starts or ends in mid-level takes
// effect at the next game start.
void GoldenLetterManager::OnGameStart(const EventObj& event) {
  const auto* type = event.Param1.If<GamePlayType>();
  if (!type) return;
  curPlayType_ = *type;
  curLevel_ = DPlayData::Instance().TopLevel();
  // Letters still selected from the level before would otherwise be counted with the first word of
  // this one.
  curLevelSelectedSpeltLetters_.clear();
  support_ =
      std::ranges::find(SupportGamePlayTypes, curPlayType_) != SupportGamePlayTypes.end() && NeedShowGoldenLetter();
  Log(fmt::format("level {0} support={1}", curLevel_, support_));
}

void GoldenLetterManager::OnLetterInitSuccess(const EventObj& event) {
  const auto* letters = event.Param1.If<std::vector<LetterSpeltBase*>>();
  if (!letters) return;
  std::optional<std::vector<int>> golden;
  if (support_) {
    curLevelSpeltLetters_ = *letters;
    golden = CurrentLevelGoldenLetters();
    // Only a level without a saved list gets a full one: six letters give 0, 1, 2, 3, 4, 5. A list
    // shortened by wrong words is kept, so entering the level again does not bring lost letters
    // back.
    if (!golden) {
      golden.emplace(letters->size());
      for (std::size_t i = 0; i < letters->size(); ++i) (*golden)[i] = static_cast<int>(i);
      SetCurrentLevelGoldenLetters(golden);
    }
  }
  // Runs without support too, so that each letter is told to hide its golden mark.
  for (std::size_t i = 0; i < letters->size(); ++i) {
    const bool visible = support_ && golden && std::ranges::find(*golden, static_cast<int>(i)) != golden->end();
    if ((*letters)[i]) (*letters)[i]->SetGoldenLetterVisible(visible, true);
  }
}

void GoldenLetterManager::OnLetterSelectedStateChange(const EventObj& event) {
  if (!support_) return;
  const auto* letter = event.Param1.If<LetterSpeltBase*>();
  const auto* selected = event.Param2.If<bool>();
  if (!letter || !selected) return;
  if (*selected)
    curLevelSelectedSpeltLetters_.push_back(*letter);
  else
    std::erase(curLevelSelectedSpeltLetters_, *letter);
}

// A key word that is not complete yet keeps its selection for OnWordComplete to count. A key word
// already complete, or another result that comes with a grid word, clears it here.
void GoldenLetterManager::OnLetterSpeltEndBeforeExecute(const EventObj& event) {
  if (!support_) return;
  const auto* result = event.Param1.If<SpeltCheckResult>();
  const auto* word = event.Param2.If<WordDataBase*>();
  if (!result || !word || !*word) return;  // extra and wrong words are no grid word: the selection stays for now
  if (*result == SpeltCheckResult::KeyWord && !(*word)->IsComplete()) return;
  curLevelSelectedSpeltLetters_.clear();
  Log("selection cleared");
}

void GoldenLetterManager::OnLetterSpeltEnd(const EventObj& event) {
  if (!support_) return;
  const auto* keyWord = event.Param1.If<bool>();
  if (keyWord && !*keyWord) curLevelSelectedSpeltLetters_.clear();
}

void GoldenLetterManager::OnSpeltWrongWord() {
  if (!support_) return;
  auto golden = CurrentLevelGoldenLetters();
  if (!golden || golden->empty()) return;
  // This is a position in the list, not a wheel index: with the list 0, 2, 5, position 1 hides
  // wheel letter 2 and leaves 0, 5.
  const int position = RankUtil::RandomRange(0, static_cast<int>(golden->size()) - 1);
  const int index = (*golden)[position];
  // A saved index beyond this wheel ends the call with the list unchanged.
  if (index < 0 || index >= static_cast<int>(curLevelSpeltLetters_.size())) return;
  if (LetterSpeltBase* letter = curLevelSpeltLetters_[index]) letter->SetGoldenLetterVisible(false, false);
  golden->erase(golden->begin() + position);
  SetCurrentLevelGoldenLetters(golden);
}

void GoldenLetterManager::OnWordComplete(const EventObj& event) {
  if (!support_) return;
  int found = 0;
  // A trace is counted by the very letters selected, so it takes precedence over matching by
  // character.
  if (!curLevelSelectedSpeltLetters_.empty()) {
    for (const LetterSpeltBase* letter : curLevelSelectedSpeltLetters_)
      if (IsGoldenLetter(letter)) ++found;
    curLevelSelectedSpeltLetters_.clear();
  } else if (const auto* word = event.Param1.If<std::string>()) {
    // Completed without a trace (a hint, or the cells of another word): match the word's letters on the wheel.
    for (const std::string& character : Text::Characters(*word)) {
      // The search goes on past a plain letter, since another with the same character may be
      // golden; the break holds each character of the word to one count.
      for (const LetterSpeltBase* letter : curLevelSpeltLetters_) {
        if (!letter || letter->Letter() != character) continue;
        if (IsGoldenLetter(letter)) {
          ++found;
          break;
        }
      }
    }
  }
  if (found < 1) return;
  // The saved count is the level's total, while the event carries only this word's share: with 3
  // saved and 2 found, 5 is stored and 2 is sent.
  SaveData(LevelKey(LevelGotGoldenLettersKey), GetLevelGotGoldenLetters(curLevel_, curPlayType_) + found);
  EventCenter::Send(GoldenLetterEvent::OnSpeltGoldenLetters, found);
}

// Clears only the entry of the current level and play type; lists saved for other levels stay.
void GoldenLetterManager::OnLanguageChanged() {
  // The wheel of the new language differs: its next set-up makes every letter golden again.
  SetCurrentLevelGoldenLetters(std::nullopt);
}
