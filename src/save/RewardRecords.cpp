/*
 * Looks up the letter marked for a level, and keeps card ids and star numbers as JSON objects that
 * are rewritten whole on each change.
 */
#include "save/RewardRecords.h"

#include "core/Prelude.h"
#include "platform/Json.h"

namespace {

constexpr std::string_view kFinishedCards = "card_finished_list";
constexpr std::string_view kStarNumbers = "card_star_number";

}  // namespace

int DBoxReward::GetLetterIdByLevel(int level) const {
  // An absent pair reads as an empty list, so the size test must come before the elements are
  // used.
  const auto pair = LevelAndLetter();
  return pair.size() == 2 && pair[0] == level ? pair[1] : -1;
}

Json DCardSystem::GetFinishedCardsId() const { return ReadObject(kFinishedCards); }

void DCardSystem::SaveFinishedCardsId(const std::string& cardId, int index) {
  Json cards = GetFinishedCardsId();
  // emplace leaves an existing member alone and reports false, which also skips the write.
  if (cards.emplace(std::to_string(index), cardId).second) WriteObject(kFinishedCards, cards);
}

Json DCardSystem::GetCardStarNumbers() const { return ReadObject(kStarNumbers); }

int DCardSystem::GetCardStarNumberByIndex(int index) const {
  return JsonMember<int>(GetCardStarNumbers(), std::to_string(index)).value_or(0);
}

void DCardSystem::SaveCardStarNumber(int index, int starNumber) {
  Json stars = GetCardStarNumbers();
  stars[std::to_string(index)] = starNumber;
  WriteObject(kStarNumbers, stars);
}
