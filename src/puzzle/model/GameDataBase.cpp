/*
 * Turns a level's question into linked cells and words, lays saved progress over them, and writes
 * each later find back through the mode's save hooks. `InitLevelData` drives the set-up in a fixed
 * order: cells, then the words that point at them, then progress. After that the record methods
 * change `progress_` and save the list they touched. Lists that must not repeat an entry go
 * through `AppendOnce`, whose answer also tells callers whether something was new.
 */
#include "puzzle/model/GameDataBase.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "platform/Text.h"

namespace {

bool AppendOnce(std::vector<std::string>& list, const std::string& entry) {
  if (std::ranges::count(list, entry) > 0) return false;
  list.push_back(entry);
  return true;
}

// Ids are stored as decimal text, so the cell at row 2, column 3 is kept as "203", which
// `RestoreLetters` parses back.
void AppendIds(std::vector<std::string>& ids, const LetterList& cells) {
  for (const LetterDataBase* cell : cells) AppendOnce(ids, std::to_string(cell->LetterId()));
}

}  // namespace

void GameDataBase::InitLevelData(GamePlayType type, MLevelBase level) {
  gamePlayType_ = type;
  level_ = std::move(level);
  BuildLetters(level_->GetQuestionData());
  BuildWords(level_->GetQuestionData());
  InitLocalData();
  EventCenter::Send(EventKeys::EventLevelDataInitCompleted);
}

void GameDataBase::BuildLetters(const CrossProblem& question) {
  for (int row = 0; row < question.Row(); ++row) {
    for (int column = 0; column < question.Column(); ++column) {
      const std::string& letter = question.GridLog()[row][column];
      const int id = LetterIdAt(row, column);
      // The first `id` is the map key and the second goes to the cell's constructor; the cell is
      // built in place because it cannot be copied.
      if (letter != CrossProblem::kNoLetter) letters_.try_emplace(id, id, letter);
    }
  }
}

void GameDataBase::BuildWords(const CrossProblem& question) {
  for (const WordInfo& info : question.WordInfos()) {
    const int length = static_cast<int>(Text::Characters(info.WordStr).size());
    LetterList cells;
    // A vertical word of three letters from row 1, column 4 collects cells 104, 204 and 304. `at`
    // throws if a cell is missing, so `BuildLetters` has to run first.
    for (int i = 0; i < length; ++i) cells.push_back(&letters_.at(LetterIdAt(info.RowOf(i), info.ColumnOf(i))));
    words_.emplace_back(info.WordStr, info.IsHorizontal(), std::move(cells));
    // Zero stands for "no word yet": lengths 5, 3, 4 give a minimum of 5, 3, 3, where a plain
    // `min` would stay at 0.
    minWordLength_ = minWordLength_ == 0 ? length : std::min(minWordLength_, length);
    maxWordLength_ = std::max(maxWordLength_, length);
  }
}

void GameDataBase::InitLocalData() {
  progress_ = LoadProgress();
  // With no answer, hint or extra word saved, the level is just beginning, so found words left
  // from before are emptied in the save too.
  if (progress_.IsFresh()) ClearRecentWordList();
  EventCenter::Send(EventKeys::EventOnNormalLevelDataInit);
  InitState();
}

void GameDataBase::InitState() {
  // Words come first: completing one shows all its cells, and `RestoreLetters` then leaves those
  // alone. A cell in both id lists ends as `IS_REWARD_AD`, since that list is applied last.
  for (const std::string& text : progress_.completeWords) {
    if (WordDataBase* word = GetWordData(text)) word->MarkComplete();
  }
  RestoreLetters(progress_.hintLetters, LetterState::IS_HINT);
  RestoreLetters(progress_.rewardAdLetters, LetterState::IS_REWARD_AD);
}

void GameDataBase::RestoreLetters(const Texts& ids, LetterState state) {
  for (const std::string& text : ids) {
    const auto id = Text::ParseInt(text);
    // Text that is no number, or an id without a cell in this grid, is skipped.
    LetterDataBase* cell = id ? GetLetterData(*id) : nullptr;
    if (cell && cell->GetLetterState() != LetterState::IS_SHOWN) cell->SetLetterState(state);
  }
}

WordDataBase* GameDataBase::GetWordData(std::string_view text) {
  const auto word = std::ranges::find(words_, text, &WordDataBase::WordStr);
  return word == words_.end() ? nullptr : &*word;
}

LetterDataBase* GameDataBase::GetLetterData(int letterId) {
  const auto cell = letters_.find(letterId);
  return cell == letters_.end() ? nullptr : &cell->second;
}

std::vector<std::string> GameDataBase::GetUnfinishedWords() const {
  Texts unfinished;
  for (const WordDataBase& word : words_) {
    if (!word.IsComplete()) unfinished.push_back(word.WordStr());
  }
  return unfinished;
}

int GameDataBase::GetUnfinishedWordsNum() const {
  return static_cast<int>(std::ranges::count(words_, false, &WordDataBase::IsComplete));
}

void GameDataBase::OnWordComplete(const std::string& text) {
  // The complete list is saved only when it grew; the recent list below is saved on each call.
  if (!text.empty() && AppendOnce(progress_.completeWords, text)) SaveCompleteWordsData(progress_.completeWords);
  AppendOnce(progress_.recentWords, text);
  SaveRecentWordsData(progress_.recentWords);
}

bool GameDataBase::RecordWord(const LetterList& cells) {
  bool grew = false;
  for (const LetterDataBase* cell : cells) {
    for (const WordDataBase* word : cell->WordItems()) {
      // A word is met once for each of its cells passed in, but only the first meeting can add it.
      if (word->IsComplete() && AppendOnce(progress_.recentWords, word->WordStr())) grew = true;
    }
  }
  SaveRecentWordsData(progress_.recentWords);
  return grew;
}

bool GameDataBase::OnExtraRecord(const std::string& text) {
  // `extraWords` is the duplicate check for both lists, so a repeated word leaves before anything
  // is changed or saved.
  if (!AppendOnce(progress_.extraWords, text)) return false;
  progress_.recentWords.push_back(text);
  SaveRecentWordsData(progress_.recentWords);
  SaveExtraWordsData(progress_.extraWords);
  return true;
}

void GameDataBase::OnHintsRecord(const LetterList& cells) {
  AppendIds(progress_.hintLetters, cells);
  SaveHintLettersData(progress_.hintLetters);
}

void GameDataBase::OnRewardAdRecord(const LetterList& cells) {
  AppendIds(progress_.rewardAdLetters, cells);
  SaveRewardAdLettersData(progress_.rewardAdLetters);
}

void GameDataBase::ClearRecentWordList() {
  progress_.recentWords.clear();
  SaveRecentWordsData(progress_.recentWords);
}

void GameDataBase::AddContinuousSpeltKeyNum() {
  if (gamePlayType_ == GamePlayType::Normal) ++continueSpeltKeyWordNum_;
}
