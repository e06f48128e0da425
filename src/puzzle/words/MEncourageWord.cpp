/*
 * Chooses a praise word and effect from the answer's length and the current run of answers; the
 * tier table drives both.
 */
#include "puzzle/words/MEncourageWord.h"

#include <array>

#include "platform/Random.h"
#include "platform/Text.h"
#include "puzzle/play/GameManager.h"
#include "resources/GameDynamicRes.h"

namespace {

// Words up to this length never count as the longest, even in a level with nothing longer.
constexpr int kShortWordLength = 3;

struct Tier {
  int fromAnswersInARow;
  FeedbackWord first, last;
};
// Rows must rise by run length and start at 0, where the downward search in RandomWordName stops.
constexpr std::array kTiers = {
    Tier{0, FeedbackWord::Good, FeedbackWord::Nice},
    Tier{4, FeedbackWord::Excellent, FeedbackWord::Impressive},
    Tier{6, FeedbackWord::Amazing, FeedbackWord::Unbelievable},
};

}  // namespace

void MEncourageWord::AddScore(std::string_view word, bool mustShow) {
  encourageWord_ = FeedbackWord::Good;
  const IGameData* data = GameManager::Instance().CurGameData();
  if (!data) return;
  const int length = Text::Utf16Length(word);
  const bool isLongest = length > kShortWordLength && length == data->GetWordMaxLength();
  const int answersInARow = data->GetContinuousSpeltKeyNum();
  if (mustShow || isLongest || answersInARow > 1) RandomWordName(answersInARow);
}

void MEncourageWord::RandomWordName(int answersInARow) {
  animationIndex_ = static_cast<int>(kTiers.size()) - 1;
  while (answersInARow < kTiers[animationIndex_].fromAnswersInARow) --animationIndex_;
  const Tier& tier = kTiers[animationIndex_];
  // A run of 5 lands in the second tier and draws from Excellent to Impressive, Fantastic
  // included, so the enum's order matters.
  encourageWord_ =
      static_cast<FeedbackWord>(Random::Range(static_cast<int>(tier.first), static_cast<int>(tier.last) + 1));
  encourageAnim_ = GameDynamicRes::GetEncourageEffect(animationIndex_);
}
