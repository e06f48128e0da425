/*
 * Runs a level from entry to win, whatever the mode. Entry makes fresh data and restores progress;
 * a traced string is then classified by `CheckSpeltResult`, and an answer goes through
 * `SpeltKeyWordEnd`, which completes it together with any crossing words it finishes. The view and
 * `playESData_` may be null and are tested before use, while `gamePlayData_` must exist, so
 * `OnLevelEnter` comes before the rest.
 */
#include "puzzle/play/GamePlayBase.h"

#include <algorithm>

#include "activities/core/ActivityFeature.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "platform/Text.h"
#include "puzzle/words/MEncourageWord.h"
#include "puzzle/words/MWordLibrary.h"
#include "ui/guide/TutorialManager.h"

void GamePlayBase::OnLevelEnter(GamePlayType type, MLevelBase level, std::unique_ptr<IGameView> view) {
  gameView_ = std::move(view);
  gamePlayData_ = InitPlayData();
  // Has to read `level` here, because `InitLevelData` below moves it away.
  LevelQuestionMD5Check(level);
  if (playESData_) playESData_->GameStart();
  gridItemEventMgr_.Init();
  gamePlayData_->InitLevelData(type, std::move(level));
  // The controller serves many levels, so the flag of the previous win must be down before the
  // check below, or `OnLevelComplete` would return at once.
  isLevelCompleted_ = false;
  // The game may have been closed between the last word and the win.
  if (CheckLevelComplete()) OnLevelComplete();
  if (gameView_) gameView_->OnEnterMainPlayGround();
}

void GamePlayBase::InitUIComponent(IUIContainer& speltContainer, IUIContainer& gridContainer, OwnerRef owner,
                                   std::function<void()> onUIInitComplete) {
  if (gameView_) gameView_->InitUI(speltContainer, gridContainer, std::move(owner), std::move(onUIInitComplete));
  MEncourageWord::Instance().Init();
}

bool GamePlayBase::CheckLevelComplete() const { return gamePlayData_->GetUnfinishedWordsNum() == 0; }

void GamePlayBase::OnLevelComplete() {
  if (isLevelCompleted_) return;
  // Raised before the work starts, so a second call, even one made during the win, does nothing.
  isLevelCompleted_ = true;
  const int usedSeconds = GetLevelUseTimeWhenLevelCompleted();
  if (playESData_) {
    playESData_->EsLogGameWinEvent(usedSeconds);
    playESData_->OnLevelComplete();
  }
  gamePlayData_->OnLevelComplete();
  UploadEventOnComplete();
  if (gameView_) gameView_->PlayGameCompleteAni();
  LevelCompleteCallBack();
}

SpeltCheckResult GamePlayBase::CheckSpeltResult(const std::string& resultStr) const {
  // With a shortest answer of 3, a string of length 2 stops here and is not counted as wrong.
  if (Text::Utf16Length(resultStr) < gamePlayData_->GetWordMinLength()) return SpeltCheckResult::None;
  // Answers are tested before the library and the tutorial, so neither can reject one. While a
  // guide runs, other library words pass only if the tutorial accepts them.
  if (gamePlayData_->GetWordData(resultStr)) return SpeltCheckResult::KeyWord;
  if (!MWordLibrary::Instance().WordExists(resultStr)) return SpeltCheckResult::WrongWord;
  const auto& tutorial = TutorialManager::Instance();
  if (tutorial.IsGuiding() && !tutorial.IsSpeltWordCorrect(resultStr)) return SpeltCheckResult::WrongWord;
  return SpeltCheckResult::ExtraWord;
}

void GamePlayBase::SpeltKeyWordEnd(WordDataBase& wordItem) {
  // Must precede the search for related words: it shows the cells that crossing words depend on,
  // and a word already complete is not reported by its own cells, so it is listed just once.
  wordItem.MarkComplete();
  for (const WordDataBase* word : GetRelatedWordItems(wordItem)) CompleteWord(word->WordStr(), false);
  EventCenter::Send(EventKeys::EventStartMoveSpeltresult, wordItem.WordStr());
  EventCenter::Send(EventKeys::EventSpeltValidWord, wordItem.WordStr());
  EventCenter::Send(EventKeys::EventMainSpeltEnd, wordItem.WordStr());
}

WordList GamePlayBase::GetRelatedWordItems(WordDataBase& wordItem) {
  WordList related;
  // If a crossing word had all its other cells revealed by hints, the shared cell completes it
  // now, and the result is that word followed by `wordItem`.
  for (LetterDataBase* cell : wordItem.LetterDatas())
    std::ranges::copy(cell->OnLetterSolve(), std::back_inserter(related));
  related.push_back(&wordItem);
  return related;
}

void GamePlayBase::CompleteWord(const std::string& wordStr, bool otherTrigger) {
  if (!gamePlayData_->GetWordData(wordStr)) {
    Logging::Error("unknown word,please check:{}", wordStr);
    return;
  }
  // Each word finished by one spelling passes here with false, so an answer that also finishes a
  // crossing word adds 2 to the count in a normal level.
  if (!otherTrigger) gamePlayData_->AddContinuousSpeltKeyNum();
  gamePlayData_->OnWordComplete(wordStr);
  EventCenter::Send(EventKeys::EventWordCompleted, wordStr);
  ActivityFeature::CallEach(&ActivityFeature::WordSpelt, static_cast<int>(SpeltCheckResult::KeyWord), wordStr);
}

bool GamePlayBase::RecordWord(const LetterList& letters) {
  if (letters.empty()) return false;
  const bool recorded = gamePlayData_->RecordWord(letters);
  // Sent even when no word was new; only an empty list of cells skips it.
  EventCenter::Send(EventKeys::EventLetterCompleted, letters);
  return recorded;
}

std::string GamePlayBase::CheckQuestionMD5(const MLevelBase& level, const std::string& stored, EventKeys amendEvent) {
  std::string digest = level.GetQuestionData().GenerateQuestionMD5();
  Logging::Debug("QuestionMD5Check: level {} is {}, was '{}'", level.GetLevel(), digest, stored);
  // An empty `stored` means there is no earlier fingerprint to compare, so no event is sent. The
  // new digest is only returned; keeping it is up to the caller.
  if (!stored.empty() && stored != digest) EventCenter::Send(amendEvent);
  return digest;
}
