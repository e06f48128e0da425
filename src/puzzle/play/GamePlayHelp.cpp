#include "puzzle/play/GamePlayHelp.h"

#include "home/decoration/DecorationManager.h"

#include <algorithm>

#include "activities/airship/AcAirShipManager.h"
#include "activities/butterfly/ButterFlyManager.h"
#include "activities/core/NewActivityManager.h"
#include "activities/dailygoals/DailyGoalsActivityManager.h"
#include "activities/footprints/FootPrintDataManager.h"
#include "activities/pass/TravelPassManager.h"
#include "activities/pass/TravelPassTypeActivity.h"
#include "core/EventCenter.h"
#include "profile/language/MultiLanguageManager.h"
#include "save/DPlayData.h"
#include "save/RewardRecords.h"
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
  const auto& footprints = FootPrintDataManager::Instance();
  const int wonLevel = DPlayData::Instance().TopLevel() - 1;
  rewardItems = {{GameWinRwardType::Inspiration, kInspirationPerWin}};
  if (DecorationManager::Switch()) rewardItems.push_back({GameWinRwardType::Crown, footprints.GetCrownCount(wonLevel)});
  const auto* goals = NewActivityManager::Instance().GetActivityManagerByType<DailyGoalsActivityManager>(
      NewActivityType::TYPE_DAILY_GOALS);
  if (goals && goals->NeedFlyEffect()) rewardItems.push_back({GameWinRwardType::DailyGoalsProgress, 1});
  if (footprints.GetInProgressCard() > 0) rewardItems.push_back({GameWinRwardType::FootPrintProgress, 1});
  if (AcAirShipManager::Instance().GetInfinityAirshipState() == InfinityAirshipState::Prepare) {
    rewardItems.push_back({GameWinRwardType::AirShipProgress, 1});
  }
  if (const auto* pass = TravelPassManager::Instance().activityManager(); pass && pass->IsAcRunning())
    rewardItems.push_back({GameWinRwardType::TravelPassScore, TravelPassManager::QvScoreAdd()});
  return rewardItems;
}

const std::vector<RewardItemData>& GamePlayHelp::GetGameWinRewards() { return rewardItems; }

std::optional<RewardItemData> GamePlayHelp::GetGameWinRewardByType(GameWinRwardType rewardType) {
  const auto reward = std::ranges::find(rewardItems, rewardType, &RewardItemData::RewardType);
  return reward == rewardItems.end() ? std::nullopt : std::optional(*reward);
}

void GamePlayHelp::ResetRewardsAndLevelGroupState() {
  isNewLevelGroup = false;
  rewardItems.clear();
}

void GamePlayHelp::ResetMainPlayLevelData() {
  DPlayData::Instance().ResetMianPlayLevelData();
  DLuckyLetter::Instance().ResetLuckyLetter();
  Word::GameDataStatistics::Instance().ClearLevelData(
      DPlayData::Instance().TopLevel(), MultiLanguageManager::Instance().GetCurLanguageType(), GamePlayType::Normal);
  AcAirShipManager::Instance().ResetLocalData();
  if (ButterFlyManager* butterflies = ButterFlyManager::Get()) butterflies->ClearButterFlyLetterInfos();
}
