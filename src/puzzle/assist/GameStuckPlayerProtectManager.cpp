/*
 * Counts wrong words per mode in saved data and, once a rule's limit is reached while the player
 * is short of coins and hints, sends out a word to spell. A level start fixes the mode and fetches
 * the rule for the next tip of the day; each wrong word raises the count and may lead to
 * `DispatchSpellTip`, which books the tip and fetches the following rule. A completed word sets
 * the count back to zero. A shown tip ends with a used hint, a later trace, a shuffle or the level
 * itself. With no rule in `trigger_`, wrong words are neither counted nor answered.
 */
#include "puzzle/assist/GameStuckPlayerProtectManager.h"

#include <algorithm>
#include <utility>

#include "config/topics/QvConfigManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "platform/Text.h"
#include "puzzle/play/GameManager.h"
#include "services/analytics/Logger.h"
#include "ui/guide/TutorialManager.h"

namespace {

using Self = GameStuckPlayerProtectManager;

// A trace shorter than this, such as a single touched letter, leaves a shown tip in place.
constexpr int kMinWordLength = 2;

// A time below 1 stands for "nothing recorded", so there is nothing to clear for it.
bool IsOfAnotherDay(int64_t time) { return time >= 1 && Dates::DaysBetween(time, Clock::UnixSeconds()) != 0; }

// Either reserve is enough, and both limits are exclusive. With a `LeftHintNum` of 1, one rocket
// and one magnifier make 2 and count as help, while a single rocket does not.
bool CanAffordHelp(const GameStuckPlayerProtectTrigger& rule) {
  const auto& bag = BagManager::Instance();
  const int hints =
      bag.GetItemNum(ItemId::Rocket) + bag.GetItemNum(ItemId::Magnifier) + bag.GetItemNum(ItemId::PaperPlane);
  return bag.GetItemNum(ItemId::Coin) > rule.LeftCoinNum || hints > rule.LeftHintNum;
}

/// The unfinished word that the player most likely meant: of the same length, or else with the same first letter, or
/// else the longest.
std::string GetMostCorrectWordBySpellWrongWord(const std::string& wrongWord) {
  const auto words = GameManager::Instance().CurGameData()->GetUnfinishedWords();
  const auto wrong = Text::Characters(wrongWord);
  // Tuples compare from left to right, so the first letter only decides between words that are
  // equal in length match. For the wrong word TEA, TOE gives (1, 1, 0) and beats EAT with (1, 0,
  // 0). The word's own length counts only when neither matches; it is 0 otherwise, so that equal
  // matches stay tied and the first in the list wins.
  const auto likeness = [&](const std::string& word) {
    const auto letters = Text::Characters(word);
    const bool sameLength = letters.size() == wrong.size();
    const bool sameStart = !wrong.empty() && letters.front() == wrong.front();
    return std::tuple(sameLength, sameStart, sameLength || sameStart ? 0 : letters.size());
  };
  // `std::ranges::max` must not be given an empty range, hence the check; the tip is then an empty
  // word.
  return words.empty() ? std::string() : std::ranges::max(words, {}, likeness);
}

}  // namespace

void GameStuckPlayerProtectManager::Init() {
  EventCenter::AddListener(GameEventKeys::GameStart, this, &Self::OnGameStart);
  EventCenter::AddListener(GameEventKeys::GameLeave, this, &Self::OnGameLeave);
  EventCenter::AddListener(EventKeys::EventTryUseHint, this, &Self::OnTryUseHint);
  EventCenter::AddListener(EventKeys::EventMainPlaySpeltEnd, this, &Self::OnSpeltEnd);
  EventCenter::AddListener(EventKeys::EventSpeltWrongWord, this, &Self::OnWordWrong);
  EventCenter::AddListener(EventKeys::EventWordCompleted, this, &Self::ClearCurPlaySpellWrongNum);
  TimerManager::Instance().AddCrossNatureDayListener(this, "GameStuckPlayerProtectManagerChangeDay",
                                                     [this] { OnChangeDay(); });
  CheckNeedClearOnInit();
}

bool GameStuckPlayerProtectManager::IsCurPlayOpen() const {
  const bool isProtectedMode = curPlayType_ == GamePlayType::Normal || curPlayType_ == GamePlayType::Story;
  return QvConfigManager::Instance().IsGameStuckPlayerProtectOpen() && isProtectedMode && trigger_;
}

// The word is cleared before the event goes out, so a listener that calls back in here finds
// nothing left to withdraw.
void GameStuckPlayerProtectManager::TryDispatchCancelSpellTip() {
  if (tipSpellWord_.empty()) return;
  Logging::Debug("[PlayerProtect]: the tip {} is withdrawn", tipSpellWord_);
  tipSpellWord_.clear();
  EventCenter::Send(GameStuckPlayerProtectEventKeys::CancelTipSpell);
}

void GameStuckPlayerProtectManager::OnGameStart(const EventObj& event) {
  curPlayType_ = event.Param1.As<GamePlayType>();
  RefreshTrigger();
}

// A leave that names another mode than the one in play is ignored, so it can't wipe the state of a
// level that has already begun. No cancel event is sent here; the tip is just forgotten.
void GameStuckPlayerProtectManager::OnGameLeave(const EventObj& event) {
  if (event.Param1.As<GamePlayType>() != curPlayType_) return;
  curPlayType_ = GamePlayType::None;
  trigger_.reset();
  tipSpellWord_.clear();
  curSpellTriggerTip_ = false;
}

void GameStuckPlayerProtectManager::OnTryUseHint(const EventObj& event) {
  const bool used = event.Param2.As<bool>();
  if (used) TryDispatchCancelSpellTip();
}

// The flag is used up by the first trace that ends after the tip, which is the one that earned it.
// The next trace of two letters or more withdraws the tip.
void GameStuckPlayerProtectManager::OnSpeltEnd(const EventObj& event) {
  if (std::exchange(curSpellTriggerTip_, false)) return;
  if (event.Param2.As<int>() >= kMinWordLength) TryDispatchCancelSpellTip();
}

// The word is counted before the tutorial check, so mistakes made under guidance still add up. The
// limit is tested with `>=` because the count can pass it while the player is guided or has help
// to spend; the tip then comes with the first wrong word for which all conditions hold.
void GameStuckPlayerProtectManager::OnWordWrong(const EventObj& event) {
  if (!IsCurPlayOpen()) return;
  const int wrongWords = AddSpellWrongNum();
  if (TutorialManager::Instance().IsGuiding()) return;
  if (wrongWords >= trigger_->SpellWrongCount && !CanAffordHelp(*trigger_))
    DispatchSpellTip(event.Param1.As<std::string>());
}

void GameStuckPlayerProtectManager::OnChangeDay() {
  SetSpellWrongCounts({});
  SetTodayTipCounts({});
  Logging::Debug("[PlayerProtect]: the counts are cleared for a new day");
}

// Makes up for a day that changed while the game was not running. Each count has its own time
// stamp, so one may be cleared and the other kept.
void GameStuckPlayerProtectManager::CheckNeedClearOnInit() {
  if (IsOfAnotherDay(LastSpellWrongTime())) SetSpellWrongCounts({});
  if (IsOfAnotherDay(LastTipSpellTime())) SetTodayTipCounts({});
}

// A mode without an entry has shown 0 tips today, so its rule is looked up for tip 1. The result
// may be empty, which closes the feature until the next level start asks again.
void GameStuckPlayerProtectManager::RefreshTrigger() {
  const int nextTip = TodayTipCounts()[ModeName()] + 1;
  trigger_ = QvConfigManager::Instance().GetGameStuckPlayerProtectTrigger(GameManager::Instance().CurLevel(), nextTip);
  Logging::Debug("[PlayerProtect]: tip {} of {} has {} rule", nextTip, ModeName(), trigger_ ? "a" : "no");
}

int GameStuckPlayerProtectManager::AddSpellWrongNum() {
  Counts counts = SpellWrongCounts();
  const int count = ++counts[ModeName()];
  SetSpellWrongCounts(counts);
  SetLastSpellWrongTime(Clock::UnixSeconds());
  return count;
}

// The count belongs to the mode and not to the level, so it survives leaving a level.
void GameStuckPlayerProtectManager::ClearCurPlaySpellWrongNum() {
  if (!IsCurPlayOpen()) return;
  Counts counts = SpellWrongCounts();
  if (!counts.contains(ModeName())) return;
  counts[ModeName()] = 0;
  SetSpellWrongCounts(counts);
}

// The order matters. `Times` is read first, since `RefreshTrigger` replaces the rule. The wrong
// words are cleared while the old rule is still set, because `IsCurPlayOpen` would refuse once the
// day's last rule is used up. The tip is booked before `RefreshTrigger`, which derives the next
// number from the stored count.
void GameStuckPlayerProtectManager::DispatchSpellTip(const std::string& wrongWord) {
  const int tipOfTheDay = trigger_->Times;
  curSpellTriggerTip_ = true;
  Counts tips = TodayTipCounts();
  ++tips[ModeName()];
  SetTodayTipCounts(tips);
  SetLastTipSpellTime(Clock::UnixSeconds());
  ClearCurPlaySpellWrongNum();

  const std::string word = GetMostCorrectWordBySpellWrongWord(wrongWord);
  tipSpellWord_ = word;
  EventCenter::Send(GameStuckPlayerProtectEventKeys::TipSpell, word);
  Logging::Debug("[PlayerProtect]: {} is shown after {}", word, wrongWord);
  RefreshTrigger();
  Analysis::Logger::Log("no_coin_hint", {{"word", word}, {"daily_count", tipOfTheDay}});
}
