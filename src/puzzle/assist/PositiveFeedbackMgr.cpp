/*
 * Separates earning praise from showing it, since a word completes in the data before its letters
 * land on screen. `OnWordComplete` raises `earnedCount_`, and `OnWordShowComplete` sends praise
 * when `shownCount_` lags behind it. A win resets both counts, possibly before the last landing,
 * so `finalPraisePending_` and `earnedInLastLevel_` carry the final praise across that reset.
 */
#include "puzzle/assist/PositiveFeedbackMgr.h"

#include <algorithm>
#include <utility>

#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/play/GameManager.h"
#include "resources/GameDynamicRes.h"

namespace {

// A level whose words are no longer than this has no longest word to praise.
constexpr int kMinLength = 3;

// The rows are indexed by the value of the group, so their order must follow the enum. `Max` has
// no row and must not be passed.
const std::vector<FeedbackWord>& WordsOf(FeedbackWordGroup group) {
  using enum FeedbackWord;
  static const std::vector<std::vector<FeedbackWord>> kWords = {
      {Nice}, {Great, Super}, {Excellent, Amazing, Fantastic}};
  return kWords[static_cast<size_t>(group)];
}

}  // namespace

PositiveFeedbackMgr::PositiveFeedbackMgr() {
  EventCenter::AddListener(EventKeys::EventWordCompleted, this, &PositiveFeedbackMgr::OnWordComplete);
  EventCenter::AddListener(EventKeys::EventSpeltWrongWord, this, &PositiveFeedbackMgr::OnSpeltWrongWord);
  EventCenter::AddListener(EventKeys::EventShowWordComplete, this, &PositiveFeedbackMgr::OnWordShowComplete);
  EventCenter::AddListener(EventKeys::EventOnMainLevelComplete, this, &PositiveFeedbackMgr::OnLevelComplete);
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, this, &PositiveFeedbackMgr::OnLanguageChanged);
}

// The run and the praise counts are left alone here, so they carry on when a level is entered
// again.
void PositiveFeedbackMgr::InitData(const GameDataBase& data) {
  finalPraisePending_ = false;
  hadSpeltMaxLengthWord_ = false;
  HasSpeltMaxLengthWord(data);  // one found on an earlier visit is not praised again
}

bool PositiveFeedbackMgr::IsOpen() const {
  return QvConfigManager::Instance().IsNewFeedbackOpen() &&
         GameManager::Instance().CurGamePlayType() == GamePlayType::Normal;
}

// It changes state: the call that finds the word also records it, and later calls return false
// until the flag is reset.
bool PositiveFeedbackMgr::HasSpeltMaxLengthWord(const GameDataBase& data) {
  const int longest = data.GetWordMaxLength();
  if (longest <= kMinLength || hadSpeltMaxLengthWord_) return false;
  hadSpeltMaxLengthWord_ = std::ranges::any_of(
      data.GetWords(), [&](const WordDataBase& word) { return word.WordLen() == longest && word.IsComplete(); });
  return hadSpeltMaxLengthWord_;
}

void PositiveFeedbackMgr::OnWordComplete() {
  // The last trace may complete several words, and earns one praise for them all.
  if (!IsOpen() || finalPraisePending_) return;
  const auto& game = GameManager::Instance();
  const bool runIsFull = ++wordsInARow_ >= QvConfigManager::Instance().GetFeedbackWordNum();
  if (runIsFull) wordsInARow_ = 0;
  finalPraisePending_ = game.CheckLevelComplete();
  // The longest word is tested before `runIsFull` on purpose. The other way round, a longest word
  // that also fills the run would go unrecorded, and the next word would earn praise for it. A
  // word that meets several conditions still earns one praise.
  if (finalPraisePending_ || HasSpeltMaxLengthWord(*game.CurGameData()) || runIsFull) ++earnedCount_;
}

void PositiveFeedbackMgr::OnSpeltWrongWord() {
  if (IsOpen()) wordsInARow_ = 0;
}

void PositiveFeedbackMgr::OnWordShowComplete() {
  if (!IsOpen() || (shownCount_ == earnedCount_ && !finalPraisePending_)) return;
  // The count jumps to what was earned, so two praises earned before a landing come out as one.
  shownCount_ = earnedCount_;
  if (std::exchange(finalPraisePending_, false)) {
    Praise(FeedbackWordGroup::ThirdGroup);
  } else {
    Praise(shownCount_ == 1 ? FeedbackWordGroup::FirstGroup : FeedbackWordGroup::SecondGroup);
  }
}

void PositiveFeedbackMgr::Praise(FeedbackWordGroup group) {
  const std::string effect = GameDynamicRes::GetEncourageEffect(static_cast<int>(group));
  // A shown count of 0 means that the win has already reset it. If the last word earned praise 3,
  // the win stores 3 and clears the counts, and the landing still sends 3.
  EventCenter::Send(EventKeys::EventShowNewFeedbackTip, UpdateGroupIndex(group), effect,
                    shownCount_ == 0 ? earnedInLastLevel_ : shownCount_);
}

FeedbackWord PositiveFeedbackMgr::UpdateGroupIndex(FeedbackWordGroup group) {
  const auto& words = WordsOf(group);
  size_t& next = nextWordOfGroup_[static_cast<size_t>(group)];
  // `exchange` returns the old index while storing the next, so a group of three goes 0, 1, 2, 0.
  // The position carries over from level to level.
  return words[std::exchange(next, (next + 1) % words.size())];
}

void PositiveFeedbackMgr::OnLevelComplete() {
  if (!IsOpen()) return;
  earnedInLastLevel_ = earnedCount_;
  wordsInARow_ = shownCount_ = earnedCount_ = 0;
}

void PositiveFeedbackMgr::OnLanguageChanged() {
  wordsInARow_ = shownCount_ = 0;
  hadSpeltMaxLengthWord_ = false;
  nextWordOfGroup_ = {};
}
