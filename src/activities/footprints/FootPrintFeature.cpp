// The postcards as a won level, the home page and the profile know them; they have no schedule of their own.
#include "activities/core/ActivityFeature.h"
#include "activities/footprints/CollectView.h"
#include "activities/footprints/FootPrintBtn.h"
#include "activities/footprints/FootPrintDataManager.h"
#include "activities/footprints/FootPrintIds.h"
#include "activities/footprints/GameWinFootPrintProgress.h"
#include "activities/footprints/PostCardBgManager.h"
#include "activities/footprints/PostcardLook.h"
#include "activities/footprints/album/FootPrintView.h"
#include "activities/footprints/collect/FootPrintCardShow.h"
#include "activities/footprints/collect/FootPrintPop.h"
#include "config/tables/JourneyTables.h"
#include "economy/bag/GiftRewardItem.h"
#include "engine/Timer.h"
#include "puzzle/play/GamePlayHelp.h"
#include "save/DPlayData.h"
#include "ui/notice/DFuncOpen.h"
#include "ui/panel/UIManager.h"

namespace {

FootPrintDataManager& FootPrints() { return FootPrintDataManager::Instance(); }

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

namespace {

constexpr float kCardScale = 1.2f;

/// A finished card among the gifts of its box, shown larger; collecting it leads on to the album.
class CardShow final : public GiftRewardShow {
 public:
  explicit CardShow(Node& displays) : view_(displays.Add<FootPrintCardShow>("card")) {}

  Node& View() override { return view_; }
  std::optional<int> Show(const Hint& hint, int) override {
    if (!LeadsOn(hint)) return std::nullopt;
    view_.SetActive(true);
    view_.RefreshCard(hint.Id);
    return 0;
  }
  bool LeadsOn(const Hint& hint) const override {
    return FakerHintType::GetFakerHintType(hint) == FakerHintType::FootPrintCard;
  }
  void Collect(UIPanel& pop, Action done) override { view_.OnCardCollect(&pop, std::move(done)); }
  float Scale() const override { return kCardScale; }

 private:
  FootPrintCardShow& view_;
};

/// The bar under the crowns, which counts the level towards its card.
const WinPanelPart kProgressPart{
    .Place = WinPlace::AboveCrowns,
    .Init = [](Node& place) -> Node& { return place.Add<GameWinFootPrintProgress>("postcardProgress"); },
    .Open = [](Node&, const WinVisit&) { PostCardBgManager::Instance().LoadBgCache(); },
    .Enter =
        [](Node& part, const WinVisit& visit, const Action& showNext) {
          if (!static_cast<GameWinFootPrintProgress&>(part).DoProgressTween(visit.levelGroup)) showNext();
        },
};

bool DressPostcard(kit::Postcard& postcard, bool levelGroup) {
  const auto& journey = FootPrints();
  const auto* card = DataFootp_Postcard::Get(levelGroup ? journey.GetLastFinishedCard() : journey.GetInProgressCard());
  if (!card) return false;
  postcard.SetActive(true);
  postcard.Photo().Style().fill = kWhite;
  postcard.Photo().Style().picture = postcard::LoadPicture(card->picture_front);
  postcard.SetTitle(postcard::PlaceOf(*card));
  return true;
}

FootPrintBtn& Entry(Node& entry) { return static_cast<FootPrintBtn&>(entry); }

/// The celebration of a finished level group takes the home page's card until the album has scrolled to it.
void CelebrateCard(const OutsideHooks::HandOver& handOver) {
  auto* pop = UI().ShowPanel<FootPrintPop>();
  Timer::When(
      pop->WhileOpen(), [pop] { return pop->AllReady(); },
      [pop, handOver] { handOver([pop] { pop->SetCard(nullptr); }); });
}

}  // namespace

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
    .HomeScore = HomeScoreFlight{.EffectId = HomeEffectId::FootPrint,
                                 .Reward = GameWinRwardTypes::FootPrintProgress,
                                 .Entry = "footprint",
                                 .Icon = "UIImage/home/fly_footprint",
                                 .RefreshEvent = FootPrintEventKeys::EventRefreshFootPrint},
    .WinRewardSlot = 20,
    .WinRewards =
        [](std::vector<RewardItemData>& rewards) {
          if (FootPrints().GetInProgressCard() > 0) rewards.push_back({GameWinRwardTypes::FootPrintProgress, 1});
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
    .WinScreen = {.Part = kProgressPart,
                  .DressPostcard = DressPostcard,
                  .GiftRewards = [](Node& displays) -> std::unique_ptr<GiftRewardShow> {
                    return std::make_unique<CardShow>(displays);
                  }},
    .Outside = {.InitSlot = 250,
                .Init = [] { FootPrints().Init(); },
                .HomeShown = [] { PostCardBgManager::Instance().LoadBgCache(); },
                .CardCompleted = CelebrateCard,
                .CollectionFunc = DFuncOpen::Func_FootPrint,
                .OpenCollection = FootPrintView::OpenThroughClouds,
                .ProfileCounts = {{"country", [] { return FootPrints().FinishedCountryNum(); }},
                                  {"postcard", [] { return FootPrints().FinishedPostCardNum(); }}}});
