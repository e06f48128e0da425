/*
 * Decides which word the player is guided through and when the guide goes on, repeats or ends,
 * while the `TutorialOperate` panel does the showing. `BeginGuide` opens that panel and subscribes
 * to the spelling events; from then on `OnSpeltEnd` drives the guide. A set `fingerWord_` limits
 * it to that word, and an empty `currentWord_` means that none is running. `EndGuide` clears both
 * and renews the owner of the subscriptions, which ends them.
 */
#include "ui/guide/TutorialManager.h"

#include "level/wheel/LetterContainerBase.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/story/StoryPuzzleManager.h"
#include "save/DPlayData.h"
#include "ui/guide/TutorialOperate.h"
#include "ui/panel/UIManager.h"

namespace {

IGameData& Level() { return *GameManager::Instance().CurGameData(); }

}  // namespace

bool TutorialManager::IsTutorialFinished() { return DPlayData::Instance().TopLevel() > 1; }

bool TutorialManager::CanShowGuide() {
  // A story puzzle also counts its own levels: from its second on there is no guide, even if the
  // tutorial is unfinished.
  if (StoryPuzzleManager::IsStoryPuzzle() && StoryPuzzleManager::Instance().CurLevel() > 1) return false;
  return !IsTutorialFinished();
}

bool TutorialManager::IsGuiding() const { return !currentWord_.empty() && Panel(); }

TutorialOperate* TutorialManager::Panel() const {
  auto* panel = UI().GetPanel<TutorialOperate>();
  // A panel on its way out counts as none, so it gets no more calls.
  return panel && !panel->IsClosing() ? panel : nullptr;
}

void TutorialManager::BeginGuide(LetterContainerBase& container, SpeltDisplay& spelt) {
  speltContainer_ = &container;
  // The old panel and subscriptions go first, so a second call starts afresh instead of hearing
  // each event twice.
  UI().HidePanel<TutorialOperate>();
  listening_.Renew();
  auto* panel = UI().ShowPanel<TutorialOperate>();
  if (!panel) return;
  EventCenter::AddListener(EventKeys::EventMainSpeltLettersChange, &listening_,
                           [panel] { panel->OnSpeltLetterChange(); });
  EventCenter::AddListener(EventKeys::EventMainPlaySpeltEnter, &listening_, [panel] { panel->OnSpeltEnter(); });
  EventCenter::AddListener(EventKeys::EventMainPlaySpeltEnd, &listening_,
                           [this](const EventObj& event) { OnSpeltEnd(event); });
  EventCenter::AddListener(EventKeys::EventOnLeaveGamePaly, &listening_, [this] { EndGuide(); });

  // Has to precede `PickWord`, whose tip is placed by the spelt display handed over here.
  panel->Init(container, spelt);
  PickWord();
  GuideCurrentWord();
  // A waiting tip comes last, so that it replaces what `PickWord` has shown. The exchange empties
  // the member before the call, so it runs once. The panel is asked for again because
  // `GuideCurrentWord` may have ended the guide.
  if (tutorialOperateInitCallBack_ && Panel()) std::exchange(tutorialOperateInitCallBack_, {})();
}

TutorialManager& TutorialManager::GuideFingerWord(LetterContainerBase& container, SpeltDisplay& spelt,
                                                  const WordDataBase& fingerWord) {
  fingerWord_ = fingerWord.WordStr();
  BeginGuide(container, spelt);
  return *this;
}

void TutorialManager::PickWord() {
  const auto& words = Level().GetWords();
  const auto open = std::ranges::find(words, false, &WordDataBase::IsComplete);
  // A chosen word wins even if it is complete already. With none chosen and no word open, the
  // result is empty.
  currentWord_ = !fingerWord_.empty() || open == words.end() ? fingerWord_ : open->WordStr();
  const bool isFirstWord = !IsTutorialFinished() && std::ranges::none_of(words, &WordDataBase::IsComplete);
  isFirstWord ? Panel()->ShowGuideTip(currentWord_) : Panel()->HideGuideTip();
}

void TutorialManager::GuideCurrentWord() {
  const WordDataBase* word = Level().GetWordData(currentWord_);
  if (!word) return EndGuide();
  Panel()->BeginGuide(GuidePath(*speltContainer_, currentWord_), *word);
}

void TutorialManager::OnSpeltEnd(const EventObj& event) {
  const bool wasAnswer = event.Param1.Or(false);
  // A wrong word repeats the same guide; an answer leads to the next open word, or ends a guide
  // for one chosen word.
  if (!Panel() || (wasAnswer && !fingerWord_.empty())) return EndGuide();
  if (wasAnswer) PickWord();
  GuideCurrentWord();
}

void TutorialManager::ShowGuideTipByLanguageKey(std::string key, Vec2 pos, std::vector<std::string> args) {
  // Captures copies, since it may have to wait for the next guide. A later tip replaces a waiting
  // one.
  const auto show = [=, this] { Panel()->ShowGuideTipByLanguageKey(pos, key, args); };
  if (Panel()) return show();
  tutorialOperateInitCallBack_ = show;
}

void TutorialManager::EndGuide() {
  // Runs while the panel and `currentWord_` are still there. The panel is looked up only
  // afterwards, as a callback may close it.
  GuideEndCallBack.CallAndClear();
  if (TutorialOperate* panel = Panel()) {
    panel->EndGuide();
    panel->Close();
  }
  currentWord_.clear();
  fingerWord_.clear();
  listening_.Renew();
}
