#pragma once

#include "core/Singleton.h"
#include "engine/Math.h"

class LetterContainerBase;
class SpeltDisplay;
class TutorialOperate;
class WordDataBase;
struct EventObj;

/// Leads a new player through the first level word by word, or anybody through one chosen word. It keeps no progress
/// of its own.
class TutorialManager : public Singleton<TutorialManager> {
 public:
  static bool IsTutorialFinished();
  static bool CanShowGuide();
  bool IsGuiding() const;
  bool IsSpeltWordCorrect(std::string_view wordStr) const { return !currentWord_.empty() && wordStr == currentWord_; }

  void BeginGuide(LetterContainerBase& container, SpeltDisplay& spelt);
  /// Guides only that word, and ends with the next answer, whichever it is.
  TutorialManager& GuideFingerWord(LetterContainerBase& container, SpeltDisplay& spelt, const WordDataBase& fingerWord);
  /// `pos` is in the world. Without a guide, the tip waits for the next one.
  void ShowGuideTipByLanguageKey(std::string key, Vec2 pos, std::vector<std::string> args = {});
  void ForceCloseGuide() { EndGuide(); }

  /// Run once, when the guide ends.
  Signal<> GuideEndCallBack;

 private:
  /// Null unless it is open.
  TutorialOperate* Panel() const;
  void PickWord();
  void GuideCurrentWord();
  void OnSpeltEnd(const EventObj& event);
  void EndGuide();

  Weak<LetterContainerBase> speltContainer_;
  /// Empty for none.
  std::string currentWord_, fingerWord_;
  Action tutorialOperateInitCallBack_;
  Owner listening_;
};
