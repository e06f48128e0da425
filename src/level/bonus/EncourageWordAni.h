#pragma once

#include "engine/anim/Tween.h"
#include "engine/widgets/Label.h"
#include "puzzle/words/MEncourageWord.h"

struct EventObj;

/// Flashes the word of praise that `MEncourageWord`, or with the new feedback `PositiveFeedbackMgr`, has chosen. Each
/// replaces the one before.
class EncourageWordAni : public Node {
 private:
  void Build() override;
  void OnEnable() override;
  void OnEncourageShouldShow();
  void OnShowNewFeedbackTip(const EventObj& event);
  void Show(FeedbackWord word, const std::string& effectAddress, bool newFeedback, int count);
  void ShowText(FeedbackWord word, bool newFeedback);
  void Stop();

  Node* effectPanel_ = nullptr;
  /// For the plainer words, and for the top ones.
  Label *encourageWordText1_ = nullptr, *encourageWordText2_ = nullptr;
  /// Owns the text's animation and the effect's load.
  Owner praise_;
};
