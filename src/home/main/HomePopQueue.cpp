/*
 * Decides when the home page's automatic pop-ups may open, and registers each with its condition
 * and its action. A request to show them starts the queue at once if the main page is in view and
 * at rest; otherwise it is remembered until the pager settles there. One second after the queue
 * has started, the visit counts as checked, and from then on rewards granted late are looked for
 * twice a second. Disabling the page resets this for the next visit.
 */
#include "home/main/HomePopQueue.h"

#include "activities/core/ActivityFeature.h"
#include "activities/core/NewActivityManager.h"
#include "core/EventKeys.h"
#include "core/Logging.h"
#include "economy/payreward/PayRewardBtn.h"
#include "economy/payreward/PayRewardManager.h"
#include "economy/recommend/RecommendPackManager.h"
#include "economy/shop/IAPSubscriptionManager.h"
#include "engine/Timer.h"
#include "home/HomePage.h"
#include "home/daily/DailyPuzzleV2Btn.h"
#include "home/decoration/DecorationBtns.h"
#include "home/decoration/DecorationManager.h"
#include "home/main/HomePageMain.h"
#include "home/pager/PageDragController.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "services/analytics/Logger.h"
#include "ui/effects/HomeEffectManager.h"
#include "ui/guide/GuidePanelTool.h"
#include "ui/panel/UIManager.h"
#include "ui/popups/PopOperationManager.h"

namespace {

bool IsWaitingShowPop() { return PopOperationManager::Instance().IsWaitingShowPop(PopNodeType::Home); }

}  // namespace

// Each is PopOperationManager::AddListener(PopNodeType::Home, id, this, canShow, show), with a row in "pop_operations":
// the home page's own here, and those that the activity features declare (HomePops).
void HomePopQueue::AddPopListener() {
  // The lambdas capture this reference by reference, which binds them to the manager itself and
  // not to the local name, so they stay valid after this function returns.
  auto& subscription = IAPSubscriptionManager::Instance();
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::SubscriptionSuccessReward, this,
      [&] { return subscription.CanGetSubscriptionSuccessReward; },
      [&] { subscription.GetRestorePurchaseSuccessReward(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::SubscriptionDailyReward, this,
      [&] { return subscription.CanGetSubscriptionDailyReward; }, [&] { subscription.GetRestoreDailyReward(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::AutoRewardPopInHome, this,
      [] { return NewActivityManager::Instance().HasAutoRewardedPanel(); },
      [] { NewActivityManager::Instance().TryPopAutoRewardedPanel(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::DailyLevelUnlcok, this,
      [] {
        // True until the guide has been followed or left, since both set UnlockGuide1.
        return DailyPuzzleManager::Instance().IsDailyPuzzleOpen() && !DailyPuzzleManager::Instance().UnlockGuide1();
      },
      [this] { GuideHomeBtn(); });
  auto& decoration = DecorationManager::Instance();
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::DecorationFirstLoginGuideUI, this,
      [&] { return decoration.IsShowFirstLoginGuide(); }, [&] { decoration.ShowFirstLoginGuide(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::DecorationFirstPassGuideUI, this, [&] { return decoration.IsShowFirstPassGuide(); },
      [this, &decoration] {
        decoration.ShowFirstPassGuide();
        auto* buttons = GetNode().Find<DecorationBtns>("decoration_btns");
        Node* tip = GetNode().Find("decoration_guide_tip");
        // Needs both nodes, which HomePageMain::BuildButtons adds under these names;
        // ShowFirstPassGuide above has run either way.
        if (buttons && tip) buttons->ShowFirstPassGuide(*tip);
      });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::PayRewardUI, this,
      [this] {
        // The entry is dereferenced unchecked, which relies on HomePageMain building "pay_reward"
        // unconditionally. The pop-up comes only while its entry shows.
        return GetNode().Find<PayRewardBtn>("pay_reward")->IsShow() &&
               PayRewardManager::Instance().CanShowPayRewardUI();
      },
      [] { PayRewardManager::Instance().ShowPayRewardUI(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::RecommendPackUI, this,
      [] { return RecommendPackManager::Instance().LevelCompleteCanShow(); },
      [] { RecommendPackManager::Instance().ShowRecommendPackUI(false); });
  // The activity features' own, each with its row.
  for (const ActivityFeature* feature : ActivityFeature::All()) {
    // The lambdas keep a reference to the feature's own element, so HomePops must not change once
    // this has run.
    for (const ActivityPop& pop : feature->HomePops) {
      PopOperationManager::Instance().AddListener(
          PopNodeType::Home, pop.Id, this, [this, &pop] { return pop.CanShow(GetNode()); },
          [this, &pop] { pop.Show(GetNode()); });
    }
  }
}

// Points the player to the daily button. Each way out that opens no guide calls TryShow, or the
// queue would stop here and the pop-ups behind this one would not get their turn.
void HomePopQueue::GuideHomeBtn() {
  auto* button = GetNode().Find<DailyPuzzleV2Btn>("daily_puzzle");
  // Refreshed before the check, as this may decide whether the button is active.
  if (button) button->Refresh();
  if (!button || !button->IsActiveInHierarchy()) {
    Logging::Warn("The daily button is not there to be shown");
    return PopOperationManager::Instance().TryShow();
  }
  // Nor over a pop-up the player opened meanwhile: the veil would keep every tap from both. It comes at a later visit.
  if (UI().GetPanelCountBaseOnLayer(PanelLayer::Home) > 0) return PopOperationManager::Instance().TryShow();
  auto* guide = UI().ShowPanel<GuidePanelTool>();
  if (!guide) return PopOperationManager::Instance().TryShow();
  Analysis::Logger::Log("daily_intro_step_1");
  guide->Guide(button, {.owner = this,
                        .clickCallBack = [] { DailyPuzzleManager::Instance().SetUnlockGuide1(true); },
                        .textKey = "daily_start_guide",
                        .tipTrans = &button->GuideTextTransform(),
                        // Left, it is done with as when followed, or it would come before every other pop-up.
                        .onLeave =
                            [] {
                              DailyPuzzleManager::Instance().SetUnlockGuide1(true);
                              PopOperationManager::Instance().TryShow();
                            }});
}

// Pop-ups are still to come at this visit: the queue is not through, the check is armed and
// something is waiting.
bool HomePopQueue::IsPopPending() { return !CheckedPop && NeedCheckAutoPop && IsWaitingShowPop(); }

void HomePopQueue::OnEnable() {
  EventCenter::AddListener(EventKeys::EventTryShowHomeMainPop, WhileEnabled(), [this] { TryShowHomeMainPop(); });
  home_.DragController().OnPageTweenEnd.Add(WhileEnabled(), [this] { OnPageTweenEnd(); });
  // Polled, since a reward can be granted while the page just stands there and no request is sent.
  Timer::Every(WhileEnabled(), 0.5s, [this] { ShowLateGrants(); });
}

void HomePopQueue::ShowLateGrants() {
  // Once this visit's queue is through: until then it shows them in their turn.
  if (!CheckedPop || !NewActivityManager::Instance().HasAutoRewardedPanel()) return;
  const PageDragController& pager = home_.DragController();
  // The same conditions as for the queue: the main page is in view, with no drag or page change
  // under way.
  if (home_.CurrentShowPage() != HomePageType::Main || pager.IsDraging() || !pager.IsPageChangFinished()) return;
  // Nor on the way into a level, nor over a panel that is already open on the home layer.
  if (GetNode().Get<HomePageMain>()->IsEnteringLevel() || UI().GetPanelCountBaseOnLayer(PanelLayer::Home) > 0) return;
  NewActivityManager::Instance().TryPopAutoRewardedPanel();
}

void HomePopQueue::OnDisable() {
  // The next visit has to run the queue again, and a wait for the pager does not outlast the page.
  CheckedPop = pageTweenEndShowPop_ = false;
  PopOperationManager::Instance().ResetCurNodeData(PopNodeType::Home);
}

void HomePopQueue::TryShowHomeMainPop() {
  HomeEffectManager::Log("TryShowHomeMainPop");
  // A cleared flag skips exactly one request: that call returns, but sets the flag again for the
  // next.
  if (!std::exchange(NeedCheckAutoPop, true)) return;
  const PageDragController& pager = home_.DragController();
  const bool ready = home_.CurrentShowPage() == HomePageType::Main && !pager.IsDraging() && pager.IsPageChangFinished();
  if (ready) {
    TryPop();
  } else {
    // Remembered only if something is waiting, so that settling on the page does not start an
    // empty queue.
    pageTweenEndShowPop_ = IsWaitingShowPop();
  }
  HomeEffectManager::Log("TryShowHomeMainPop pageNotReady={0} pageTweenEndShowPop={1}", !ready, pageTweenEndShowPop_);
}

void HomePopQueue::TryPop() {
  // A pop-up started now would open over the level.
  if (GetNode().Get<HomePageMain>()->IsEnteringLevel()) return;
  HomeEffectManager::Log("TryPop");
  PopOperationManager::Instance().OnEnterPopNode(PopNodeType::Home);
  // Gives the queue a second to open its first pop-up before ShowLateGrants may step in. The timer
  // ends with the visit, so it cannot mark the next one as checked after OnDisable has cleared the
  // flag.
  Timer::After(WhileEnabled(), 1s, [] { CheckedPop = true; });
}

void HomePopQueue::OnPageTweenEnd() {
  // Settling on another page keeps the request, which waits until the main page is reached.
  if (!pageTweenEndShowPop_ || home_.CurrentShowPage() != HomePageType::Main) return;
  HomeEffectManager::Log("OnPageTweenEnd TryPop");
  // Cleared before the attempt, so one remembered request starts the queue at most once.
  pageTweenEndShowPop_ = false;
  TryPop();
}
