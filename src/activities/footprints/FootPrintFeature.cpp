// The postcards as a won level knows them; they have no schedule of their own.
#include "activities/core/ActivityFeature.h"
#include "activities/footprints/FootPrintDataManager.h"
#include "puzzle/play/GamePlayHelp.h"

REGISTER_ACTIVITY(
    FootPrints, .WinRewardSlot = 20,
    .WinRewards =
        [](std::vector<RewardItemData>& rewards) {
          if (FootPrintDataManager::Instance().GetInProgressCard() > 0)
            rewards.push_back({GameWinRwardType::FootPrintProgress, 1});
        },
    .LevelUp = [] { FootPrintDataManager::Instance().OnLevelUp(); });
