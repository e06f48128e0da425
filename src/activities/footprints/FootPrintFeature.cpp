// The postcards as a won level knows them; they have no schedule of their own.
#include "activities/core/ActivityFeature.h"
#include "activities/footprints/CollectView.h"
#include "activities/footprints/FootPrintDataManager.h"
#include "puzzle/play/GamePlayHelp.h"
#include "save/DPlayData.h"

namespace {

FootPrintDataManager& FootPrints() { return FootPrintDataManager::Instance(); }

}  // namespace

// The crowns of the postcard's levels come first among the features' rewards of a win.
REGISTER_ACTIVITY(
    Crowns, .WinRewardSlot = 1, .WinRewards = [](std::vector<RewardItemData>& rewards) {
      const int wonLevel = DPlayData::Instance().TopLevel() - 1;
      rewards.push_back({GameWinRwardType::Crown, FootPrints().GetCrownCount(wonLevel)});
    });

REGISTER_ACTIVITY(
    FootPrints, .WinRewardSlot = 20,
    .WinRewards =
        [](std::vector<RewardItemData>& rewards) {
          if (FootPrints().GetInProgressCard() > 0) rewards.push_back({GameWinRwardType::FootPrintProgress, 1});
        },
    .LevelUp = [] { FootPrints().OnLevelUp(); },
    .LevelScreen = {.TitlePanel = typeid(CollectView),
                    // With the win itself, since the player may quit before the gift box shows it; that box tells
                    // the counters.
                    .GroupWon = [] {
                      FootPrints().GetCardReward(FootPrints().GetLastFinishedCard(),
                                                 /*notifyChange=*/false);
                    }});
