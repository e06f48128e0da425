/*
 * Works out from the player's top level how far each postcard has come, and from that the finished
 * counts, completion times, red dots and rewards. Progress is not stored but computed on each
 * call; only the rewarded ids, the completion times and a few flags are saved. CheckNotice brings
 * dots, counts and times up to date at start-up and after each level-up. The reward methods pay
 * only where a dot is lit, so that check must have run before them.
 */
#include "activities/footprints/FootPrintDataManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "config/tables/JourneyTables.h"
#include "core/Tools.h"
#include "economy/bag/RewardUtil.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "services/device/PlayerInfo.h"
#include "ui/notice/DFuncOpen.h"
#include "ui/notice/NoticeManager.h"

namespace {

// Installations older than this could finish postcards before they had rewards.
constexpr const char* kFirstVersionWithRewards = "1.6.9";

/// The two red dots of one kind of reward.
struct RewardDots {
  std::string_view mainRoot;
  std::string_view collectionRoot;

  std::string Path(int id, bool fromHomeMain) const {
    return fmt::format("{0}.{1}", fromHomeMain ? mainRoot : collectionRoot, id);
  }
  bool IsLit(int id) const { return NoticeManager::Instance().IsNotice(Path(id, false)); }
  void Set(int id, bool lit) const {
    // Both dots change together, which is why IsLit needs to look at only one of them.
    NoticeManager::Instance().SetNotice(Path(id, false), lit, true);
    NoticeManager::Instance().SetNotice(Path(id, true), lit, true);
  }
};

constexpr RewardDots kCardDots{"Home.Main.FootPrint.Reward.Card", "Home.Collection.FootPrint.Reward.Card"};
constexpr RewardDots kCountryDots{"Home.Main.FootPrint.Reward.Country", "Home.Collection.FootPrint.Reward.Country"};

std::string GenerateCardCompleteTimeStr(int cardId) { return fmt::format("{0}_{1}", "card_time", cardId); }

CardProgress ProgressOf(int done, int span) {
  // A span of 0 counts as complete, which also avoids dividing by zero.
  return {done, span, span == 0 ? 1 : static_cast<float>(done) / static_cast<float>(span)};
}

std::vector<int> With(std::vector<int> ids, int id) {
  ids.push_back(id);
  return ids;
}

void SaveRewards(const std::vector<Hint>& rewards, bool notifyChange) {
  RewardUtil::AddRewardsToBag(rewards, notifyChange, 0, "foot_print");
  for (const Hint& reward : rewards) {
    Analysis::Logger::Log("reward_item", {{"item_id", reward.Id}, {"item_num", reward.Num}});
  }
}

}  // namespace

void FootPrintDataManager::Init() {
  // The check walks the map that this fills, so the index has to come first.
  IndexCards();
  CheckNotice(true);
  AutoRewardOnLogin4OldVersion();  // goes by the red dots that the check has lit
}

void FootPrintDataManager::IndexCards() {
  int lastLevel = 0;
  for (const DataFootp_Postcard* card : DataFootp_Postcard::GetList()) {
    sortMap_[card->country_id].push_back(card->id);
    // Crowns are listed from the card's first level on. If one card ends at level 5 and the next
    // at 12, the second one's crowns go to levels 6 to 12, and entries beyond the seventh are
    // ignored. A shorter list leaves the remaining levels without an entry, which GetCrownCount
    // reads as 0.
    const int crownedLevels = std::min(card->level - lastLevel, static_cast<int>(card->crowns.size()));
    for (int i = 0; i < crownedLevels; ++i) crownsByLevel_[lastLevel + i + 1] = card->crowns[i];
    lastLevel = std::max(lastLevel, card->level);
  }
}

// The journey

CardProgress FootPrintDataManager::GetCardProgress(int cardId) const {
  const auto* card = DataFootp_Postcard::Get(cardId);
  if (!card) return {};
  // The card before is found by id, so neighbouring cards need consecutive ids. If it ends at
  // level 5 and this card at 12, firstLevel is 6 and span is 7; a top level of 8 gives done 2, one
  // of 5 gives -1, and one of 13 or more gives 7.
  const auto* previous = DataFootp_Postcard::Get(cardId - 1);
  const int firstLevel = previous ? previous->level + 1 : 1;
  const int span = card->level - firstLevel + 1;
  return ProgressOf(std::min(DPlayData::Instance().TopLevel() - firstLevel, span), span);
}

FootPrintCardState FootPrintDataManager::GetCardState(int cardId) const {
  const float ratio = GetCardProgress(cardId).ratio;
  // An unknown card keeps the default ratio of -1 and so counts as locked. A card whose first
  // level is the top level has ratio 0 and is already running.
  if (ratio < 0) return FootPrintCardState::Lock;
  return ratio < 1 ? FootPrintCardState::Running : FootPrintCardState::Finish;
}

int FootPrintDataManager::GetInProgressCard() const {
  for (const auto& [countryId, cardIds] : sortMap_) {
    for (const int cardId : cardIds) {
      if (GetCardState(cardId) == FootPrintCardState::Running) return cardId;
    }
  }
  return 0;
}

int FootPrintDataManager::GetLastFinishedCard() const {
  // The card before the running one is the last finished; on the first card there is none, hence
  // 0. With no card running, the end of the table is taken.
  if (const int inProgress = GetInProgressCard()) return DataFootp_Postcard::Get(inProgress - 1) ? inProgress - 1 : 0;
  const auto& cards = DataFootp_Postcard::GetList();
  return cards.empty() ? 0 : cards.back()->id;
}

CardProgress FootPrintDataManager::GetPreGroupEndProgress() const {
  const CardProgress finished = GetCardProgress(GetLastFinishedCard());
  return ProgressOf(finished.done - 1, finished.span);
}

int FootPrintDataManager::GetCrownCount(int level) const {
  const auto crowns = crownsByLevel_.find(level);
  return crowns == crownsByLevel_.end() ? 0 : crowns->second;
}

int FootPrintDataManager::GetCardCompleteTime(int cardId) const {
  return Read<int>(GenerateCardCompleteTimeStr(cardId));
}

void FootPrintDataManager::ResetCardCompleteTime(int cardId) { Write<int>(GenerateCardCompleteTimeStr(cardId), 0); }

void FootPrintDataManager::RecordCardCompleteTime(int cardId, int time) {
  if (GetCardCompleteTime(cardId) < 1) Write<int>(GenerateCardCompleteTimeStr(cardId), time);
}

void FootPrintDataManager::CheckNotice(bool init) {
  // The counts start again on each check, and they stay 0 while the feature is closed.
  finishedCountryCount_ = 0;
  finishedPostCardCount_ = 0;
  if (!DFuncOpen::IsFuncOpen(DFuncOpen::Func_FootPrint)) return;
  for (const auto& [countryId, cardIds] : sortMap_) {
    // CheckCard also sets dots and times, so it has to run for each card. count_if visits them
    // all, where a test that stops at the first unfinished card would skip the rest.
    const auto finishedCards = std::ranges::count_if(cardIds, [&](int cardId) { return CheckCard(cardId, init); });
    const bool finished = finishedCards == std::ssize(cardIds);
    finishedPostCardCount_ += static_cast<int>(finishedCards);
    if (finished) ++finishedCountryCount_;
    kCountryDots.Set(countryId, finished && !IsCountryRewarded(countryId));
  }
}

bool FootPrintDataManager::CheckCard(int cardId, bool init) {
  const bool finished = GetCardState(cardId) == FootPrintCardState::Finish;
  kCardDots.Set(cardId, finished && !IsCardRewarded(cardId));
  // At start-up a time saved for an unfinished card is cleared, so that the real finish can be
  // recorded later. A finished card without a time stays at 0 then, since the moment is not known;
  // only a level-up records one.
  if (init && !finished) ResetCardCompleteTime(cardId);
  if (!init && finished) RecordCardCompleteTime(cardId, static_cast<int>(Tools::GetCurrentTimeUnix()));
  return finished;
}

// Rewards

void FootPrintDataManager::GetCardReward(int cardId, bool notifyChange) {
  const auto* card = DataFootp_Postcard::Get(cardId);
  // The lit dot stands for "finished and not yet paid"; the saved list keeps a second call from
  // paying again.
  if (!card || IsCardRewarded(cardId) || !kCardDots.IsLit(cardId)) return;
  SaveRewards(card->Rewards(), notifyChange);
  SetRewardedCards(With(RewardedCards(), cardId));
  kCardDots.Set(cardId, false);
}

void FootPrintDataManager::GetCountryReward(int countryId, bool notifyChange) {
  const auto* country = DataFootp_Country::Get(countryId);
  if (!country || IsCountryRewarded(countryId) || !kCountryDots.IsLit(countryId)) return;
  SaveRewards(country->Rewards(), notifyChange);
  SetRewardedCountries(With(RewardedCountries(), countryId));
  kCountryDots.Set(countryId, false);
}

bool FootPrintDataManager::IsCardRewarded(int cardId) const { return std::ranges::count(RewardedCards(), cardId) > 0; }

bool FootPrintDataManager::IsCountryRewarded(int countryId) const {
  return std::ranges::count(RewardedCountries(), countryId) > 0;
}

std::string FootPrintDataManager::GenerateCardRewardNotice(int cardId, bool fromHomeMain) {
  return kCardDots.Path(cardId, fromHomeMain);
}

std::string FootPrintDataManager::GenerateCountryRewardNotice(int countryId, bool fromHomeMain) {
  return kCountryDots.Path(countryId, fromHomeMain);
}

void FootPrintDataManager::AutoRewardOnLogin4OldVersion() {
  const bool isOldInstall =
      PlayerInfo::Instance().FirstVersionCode() < Tools::CovertVersionToCode(kFirstVersionWithRewards);
  if (!isOldInstall || HasAutoRewarded()) return;
  // Set before the loop, so this runs at most once per save. Rewards whose dots are not lit are
  // skipped by the calls below and stay to be collected later.
  SetHasAutoRewarded(true);
  for (const auto& [countryId, cardIds] : sortMap_) {
    GetCountryReward(countryId, true);
    for (const int cardId : cardIds) GetCardReward(cardId, true);
  }
}
