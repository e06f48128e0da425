/*
 * Connects the base letter container's hooks to the rest of a normal game: finished words go on to
 * activities, the game view, praise scoring, the event centre and the log, and completed shuffles
 * are counted in the saves. The class holds no state of its own; it reads the word from the base
 * and the streak from the current game data.
 */
#include "level/wheel/UISpeltContainerNormal.h"

#include "activities/core/ActivityFeature.h"
#include "core/EventCenter.h"
#include "core/ObjectPool.h"
#include "level/LevelLook.h"
#include "level/wheel/LetterSpelt.h"
#include "platform/Text.h"
#include "puzzle/assist/GameStuckCheckManager.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/words/MEncourageWord.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"

Color UISpeltContainerNormal::ModeColor() const { return LevelLook::GroupColor(); }

LetterSpeltBase& UISpeltContainerNormal::SpawnLetter() { return *Word::ObjectPool::Get<UILetterSpeltNormal>(); }

void UISpeltContainerNormal::OnMouseButtonUp() {
  auto& stuckCheck = GameStuckCheckManager::Instance();
  // Asked before the base handles the release, so the check sees whether the finger was on the
  // disc at that moment.
  if (stuckCheck.IsFuncOpen() && IsFingerOnDisc()) stuckCheck.TryDispatchStartCheck();
  LetterContainerBase::OnMouseButtonUp();
}

void UISpeltContainerNormal::OnLetterSpeltFinished(SpeltCheckResult result) {
  LetterContainerBase::OnLetterSpeltFinished(result);
  const std::string word = ResultStr();
  // An empty or one-character result is not reported to activities.
  if (Text::Characters(word).size() < 2) return;
  ActivityFeature::CallEach(&ActivityFeature::WordSpelt, static_cast<int>(result), word);
}

void UISpeltContainerNormal::SpeltWrongWordEnd() {
  LetterContainerBase::SpeltWrongWordEnd();
  auto& game = GameManager::Instance();
  // A wrong word ends the streak whose length OnMoveAniComplete sends with its event.
  game.CurGameData()->ResetContinuousSpeltKeyNum();
  game.CurGameView()->TryShowGridRewardAd(SpeltCheckResult::WrongWord, ResultStr());
  if (game.CurLevel() == 1) Analysis::Logger::Log("level_1_play_wrong");
}

void UISpeltContainerNormal::OnTriggerLuckyLetter() {
  ActivityFeature::CallEach(&ActivityFeature::WordTraced, TouchedLetters());
}

void UISpeltContainerNormal::OnMoveAniComplete(const std::string& word) {
  auto& game = GameManager::Instance();
  game.CurGameView()->TryShowGridRewardAd(SpeltCheckResult::KeyWord, word);
  MEncourageWord::Instance().AddScore(word, game.CheckLevelComplete());
  LetterContainerBase::OnMoveAniComplete(word);
  // The streak is read last, so the event carries whatever the scoring and the base handler have
  // made of it.
  EventCenter::Send(EventKeys::EventEncourageShouldShow, game.CurGameData()->GetContinuousSpeltKeyNum());
}

void UISpeltContainerNormal::OnSpeltExtraWord(const std::string& word) {
  OnTriggerLuckyLetter();
  LetterContainerBase::OnSpeltExtraWord(word);
  Analysis::Logger::Log("word_succeed");
}

void UISpeltContainerNormal::OnUseShuffleComplete() {
  LetterContainerBase::OnUseShuffleComplete();
  auto& play = DPlayData::Instance();
  play.SetShuffleUseCount(play.ShuffleUseCount() + 1);
}
