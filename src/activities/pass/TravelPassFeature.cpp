// The travel pass as the activity framework knows it.
#include "activities/core/ActivityFeature.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "activities/pass/DTravelPass.h"
#include "activities/pass/TravelPassBtn.h"
#include "activities/pass/TravelPassIds.h"
#include "activities/pass/TravelPassManager.h"
#include "activities/pass/TravelPassScoreCondition.h"
#include "activities/pass/TravelPassTypeActivity.h"
#include "activities/pass/TravelPassUI.h"
#include "core/Logging.h"
#include "core/PopIdDef.h"
#include "economy/shop/IapSuccessPop.h"
#include "economy/shop/ShopDataManager.h"
#include "platform/Text.h"
#include "puzzle/play/GamePlayHelp.h"
#include "services/analytics/Params.h"
#include "ui/guide/GuidePanelTool.h"
#include "ui/panel/UIManager.h"
#include "ui/popups/PopOperationManager.h"

namespace {

// Without a pass manager the entry is hidden, just as when the manager says it may not show.
void RefreshEntry(Node& entry, const Owner*) {
  const auto* pass = NewActivityManager::Instance().GetActivityManagerByType<TravelPassTypeActivity>(
      NewActivityType::TYPE_TRAVEL_PASS);
  entry.SetActive(pass && pass->CanShowEnterBtn());
}

// Shows the one-time guide that points at the pass entry. It runs as a step of the home page's
// popup queue, so each way out has to call TryShow, or the popups behind it would wait: the early
// returns do it directly, the shown guide through onLeave.
void GuideEntry(Node& page) {
  auto& pass = TravelPassManager::Instance();
  auto* entry = page.Find<TravelPassBtn>("travel_pass");
  if (!entry || !entry->IsActiveInHierarchy()) {
    Logging::Warn("The travel pass entry is not there to be shown");
    return PopOperationManager::Instance().TryShow();
  }
  // Past the check for the entry, so a missing button leaves the guide due for another time. From
  // here the save says it has been shown, and IsGuiding is up, which TravelPassBtn::TryEnter
  // reports.
  pass.ShowEntryForceGuide();
  auto* guide = UI().ShowPanel<GuidePanelTool>();
  if (!guide) return PopOperationManager::Instance().TryShow();
  // The hand is what the test player follows to the entry.
  guide->Guide(entry, {.owner = &page,
                       .clickCallBack = [] { TravelPassManager::Instance().IsGuiding = false; },
                       .textKey = "pass_guide",
                       .tipTrans = &entry->GuideTextTransform(),
                       .onLeave =
                           [] {
                             // Cleared here as well as on the click, since the guide can be left
                             // without one.
                             TravelPassManager::Instance().IsGuiding = false;
                             PopOperationManager::Instance().TryShow();
                           }});
  guide->SetGuideCloseWithoutTween();
  // The entry stands in the right-hand column, so the arrow comes from the left.
  guide->TipWithArrow().SetArrowTarget(*entry, GuidePanelTipWithArrow::ArrowDirection::Right).SetArrowOffset(-10, 0);
}

}  // namespace

// A negative threshold is never reached, and 0 is reached from the start. With a threshold of 30,
// 29 points fail and 30 pass.
bool TravelPassScoreCondition::IsReached() const {
  const int current = TravelPassManager::Instance().score();
  return score >= 0 && current >= score;
}

// The name "travel_pass" given to the entry in Home.Init is also what GuideEntry looks up and what
// HomeScore names as its target, so the three must change together. The score condition is tied to
// the event that TryAddScore sends after storing new points.
REGISTER_ACTIVITY(
    TravelPass, .Type = NewActivityType::TYPE_TRAVEL_PASS, .Manager = ActivityFeature::Make<TravelPassTypeActivity>,
    .MainPanel = typeid(TravelPassUI),
    .AutoRewardTexts = std::pair<std::string, std::string>{"pass_end_title", "pass_end_text"},
    .Conditions = {ActivityConditionRule::Of<TravelPassScoreCondition>(
        "pass_points", TravelPassEventKeys::EventTravelPassScoreChange)},
    .Home = HomeEntry{.Side = HomeSide::Right,
                      .Slot = 40,
                      .Init = [](Node& side) -> Node& { return side.Add<TravelPassBtn>("travel_pass"); },
                      .Refresh = RefreshEntry,
                      .RefreshOnRuns = HomeRuns::Any},
    .HomePops = {{PopIdDef::TravelPassGuideUI,
                  [](Node&) { return TravelPassManager::Instance().CanShowEntryForceGuide(); }, GuideEntry}},
    // Its count is the pass's points per level.
    .HomeScore = HomeScoreFlight{.EffectId = HomeEffectId::TravelPass,
                                 .Reward = GameWinRwardTypes::TravelPassScore,
                                 .Entry = "travel_pass",
                                 .Icon = "Kit/star"},
    .WinRewardSlot = 40,
    .WinRewards =
        [](std::vector<RewardItemData>& rewards) {
          // Same running test and same QvScoreAdd as the points given by OnLevelComplete, so the
          // win screen lists what a level is worth to the pass.
          if (const auto* pass = TravelPassManager::Instance().activityManager(); pass && pass->IsAcRunning())
            rewards.push_back({GameWinRwardTypes::TravelPassScore, TravelPassManager::QvScoreAdd()});
        },
    .WinParams =
        [](Analysis::Params& params) {
          params["pass_buy_count"] = static_cast<int>(DTravelPass::Instance().PurchaseDates().size());
        },
    .Deliver =
        [](const std::string& productId) {
          // Any product id that contains the mark counts as the pass; false says the product is
          // not the pass's.
          if (!Text::Contains(productId, ShopDataManager::TravelPassMark)) return false;
          // OnPurchase runs while the argument is being built, so points, token and contents are
          // granted before the popup is presented, and the popup gets the list of what was
          // granted.
          IapSuccessPop::Present({productId, TravelPassManager::Instance().OnPurchase(),
                                  [] { EventCenter::Send(TravelPassEvent::OnBuyRewardUIClose); }});
          return true;
        });
