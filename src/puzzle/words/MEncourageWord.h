#pragma once

#include "core/Singleton.h"

/// The words of praise.
enum class FeedbackWord { Good = 0, Nice, Excellent, Fantastic, Impressive, Amazing, Unbelievable, Great, Super };

/// Picks the praise for an answer: the longer the run of answers, the stronger the word and its effect.
class MEncourageWord : public Singleton<MEncourageWord> {
 public:
  /// At the start of every level.
  void Init() { animationIndex_ = 0; }
  /// Picks anew when the answer ends the level (`mustShow`), is one of its longest, or continues a run. Otherwise the
  /// word is `Good` and the effect stays.
  void AddScore(std::string_view word, bool mustShow);

  FeedbackWord EncourageWordIndex() const { return encourageWord_; }
  /// The asset path of the effect.
  const std::string& EncourageAnim() const { return encourageAnim_; }
  /// The tier of the effect and its sound, 0 to 2.
  int AniIndex() const { return animationIndex_; }

 private:
  void RandomWordName(int answersInARow);

  FeedbackWord encourageWord_ = FeedbackWord::Good;
  std::string encourageAnim_;
  int animationIndex_ = 0;
};
