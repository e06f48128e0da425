// The postcards as a won level, the home page and the profile know them; they have no schedule of their own.
#include "activities/core/ActivityFeature.h"
#include "activities/footprints/CollectView.h"
#include "activities/footprints/FootPrintBtn.h"
#include "activities/footprints/FootPrintDataManager.h"
#include "activities/footprints/PostCardBgManager.h"
#include "activities/footprints/album/FootPrintView.h"
#include "activities/footprints/collect/FootPrintPop.h"
#include "engine/Timer.h"
#include "puzzle/play/GamePlayHelp.h"
#include "save/DFuncOpen.h"
#include "save/DPlayData.h"
#include "ui/panel/UIManager.h"

namespace {

FootPrintDataManager& FootPrints() { return FootPrintDataManager::Instance(); }

FootPrintBtn& Entry(Node& entry) { return static_cast<FootPrintBtn&>(entry); }

/// The celebration of a finished level group takes the home page's card until the album has scrolled to it.
void CelebrateCard(const OutsideHooks::HandOver& handOver) {
  auto* pop = UI().ShowPanel<FootPrintPop>();
  Timer::When(
      pop->WhileOpen(), [pop] { return pop->AllReady(); },
      [pop, handOver] { handOver([pop] { pop->SetCard(nullptr); }); });
}

}  // namespace

// The crowns of the postcard's levels come first among the features' rewards of a win, and they are what the
// decoration spends.
REGISTER_ACTIVITY(
    Crowns, .WinRewardSlot = 1,
    .WinRewards =
        [](std::vector<RewardItemData>& rewards) {
          const int wonLevel = DPlayData::Instance().TopLevel() - 1;
          rewards.push_back({GameWinRwardType::Crown, FootPrints().GetCrownCount(wonLevel)});
        },
    .Outside = {.LevelCrowns = [](int level) { return FootPrints().GetCrownCount(level); }});

REGISTER_ACTIVITY(
    FootPrints,
    // The album's entry counts the same levels as the group's bar, so it takes that bar's place.
    .Home = HomeEntry{.Side = HomeSide::Progress,
                      .Init = [](Node& row) -> Node& { return row.Add<FootPrintBtn>("footprint"); },
                      .Refresh =
                          [](Node& entry, const Owner*) {
                            entry.SetActive(DFuncOpen::IsFuncOpen(DFuncOpen::Func_FootPrint));
                          },
                      .OnPageShown =
                          [](Node& entry, bool shown) {
                            if (shown) {
                              Entry(entry).RegisterEvents();
                            } else {
                              Entry(entry).RemoveEvents();
                            }
                          },
                      .Target = [](Node& entry) -> Node& { return Entry(entry).Icon(); }},
    .WinRewardSlot = 20,
    .WinRewards =
        [](std::vector<RewardItemData>& rewards) {
          if (FootPrints().GetInProgressCard() > 0) rewards.push_back({GameWinRwardType::FootPrintProgress, 1});
        },
    .LevelUp = [] { FootPrints().OnLevelUp(); },
    .LevelScreen = {.TitlePanel = typeid(CollectView),
                    // With the win itself, since the player may quit before the gift box shows it; that box tells
                    // the counters.
                    .GroupWon =
                        [] {
                          FootPrints().GetCardReward(FootPrints().GetLastFinishedCard(),
                                                     /*notifyChange=*/false);
                        }},
    .Outside = {.InitSlot = 250,
                .Init = [] { FootPrints().Init(); },
                .HomeShown = [] { PostCardBgManager::Instance().LoadBgCache(); },
                .CardCompleted = CelebrateCard,
                .CollectionFunc = DFuncOpen::Func_FootPrint,
                .OpenCollection = FootPrintView::OpenThroughClouds,
                .ProfileCounts = {{"country", [] { return FootPrints().FinishedCountryNum(); }},
                                  {"postcard", [] { return FootPrints().FinishedPostCardNum(); }}}});
