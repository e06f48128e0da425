// The postcards as a won level knows them; they have no schedule of their own.
#include "activities/core/ActivityFeature.h"
#include "activities/footprints/CollectView.h"
#include "activities/footprints/FootPrintDataManager.h"
#include "activities/footprints/GameWinFootPrintProgress.h"
#include "activities/footprints/PostCardBgManager.h"
#include "activities/footprints/PostcardLook.h"
#include "activities/footprints/collect/FootPrintCardShow.h"
#include "config/tables/JourneyTables.h"
#include "economy/bag/GiftRewardItem.h"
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
    .Place = WinPlace::UnderCrowns,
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

}  // namespace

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
                    .GroupWon =
                        [] {
                          FootPrints().GetCardReward(FootPrints().GetLastFinishedCard(),
                                                     /*notifyChange=*/false);
                        }},
    .WinScreen = {.Part = kProgressPart,
                  .DressPostcard = DressPostcard,
                  .GiftRewards = [](Node& displays) -> std::unique_ptr<GiftRewardShow> {
                    return std::make_unique<CardShow>(displays);
                  }});
