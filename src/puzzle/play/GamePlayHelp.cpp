/*
 * Keeps the outcome of the last win in two file-level variables, readable until
 * ResetRewardsAndLevelGroupState clears them. AddGameWinRewardItems rebuilds the list from a fixed
 * base reward plus what the activity features add, and the getters read that stored list.
 * Separately, the listeners set in Init clear the progress of the top normal level when the
 * language changes or its grid is amended.
 */
#include "puzzle/play/GamePlayHelp.h"

#include <algorithm>

#include "activities/core/ActivityFeature.h"
#include "core/EventCenter.h"
#include "profile/language/MultiLanguageManager.h"
#include "save/DPlayData.h"
#include "services/analytics/events/GameDataStatistics.h"

namespace {

constexpr int kInspirationPerWin = 10;

bool isNewLevelGroup = false;
std::vector<RewardItemData> rewardItems;

}  // namespace

void GamePlayHelp::Init() {
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, nullptr, &ResetMainPlayLevelData);
  EventCenter::AddListener(EventKeys::EventOnNormalLevelAmend, nullptr, &ResetMainPlayLevelData);
}

bool GamePlayHelp::IsNewLevelGroup() { return isNewLevelGroup; }

void GamePlayHelp::SetLevelGroupState(bool isNew) { isNewLevelGroup = isNew; }

std::vector<RewardItemData> GamePlayHelp::AddGameWinRewardItems() {
  // Assigning replaces the entries of the win before, so they are not carried into this one.
  rewardItems = {{GameWinRwardType::Inspiration, kInspirationPerWin}};
  std::vector<const ActivityFeature*> features;
  for (const ActivityFeature* feature : ActivityFeature::All())
    if (feature->WinRewards) features.push_back(feature);
  // The features add to one shared list, so the slot decides the order of the rewards. Equal slots
  // keep the order of All().
  std::ranges::stable_sort(features, {}, &ActivityFeature::WinRewardSlot);
  for (const ActivityFeature* feature : features) feature->WinRewards(rewardItems);
  return rewardItems;
}

const std::vector<RewardItemData>& GamePlayHelp::GetGameWinRewards() { return rewardItems; }

std::optional<RewardItemData> GamePlayHelp::GetGameWinRewardByType(GameWinRwardType rewardType) {
  // The first entry of the type is answered; the counts of several are not summed.
  const auto reward = std::ranges::find(rewardItems, rewardType, &RewardItemData::RewardType);
  return reward == rewardItems.end() ? std::nullopt : std::optional(*reward);
}

void GamePlayHelp::ResetRewardsAndLevelGroupState() {
  isNewLevelGroup = false;
  rewardItems.clear();
}

void GamePlayHelp::ResetMainPlayLevelData() {
  DPlayData::Instance().ResetMianPlayLevelData();
  Word::GameDataStatistics::Instance().ClearLevelData(
      DPlayData::Instance().TopLevel(), MultiLanguageManager::Instance().GetCurLanguageType(), GamePlayType::Normal);
  for (const ActivityFeature* feature : ActivityFeature::All())
    if (feature->ResetLevel) feature->ResetLevel();
}
