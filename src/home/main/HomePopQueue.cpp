#include "home/main/HomePopQueue.h"

#include "activities/airship/AcAirShipManager.h"
#include "activities/collection/CollectionActivityManager.h"
#include "activities/collection/CollectionEnter.h"
#include "activities/core/NewActivityManager.h"
#include "activities/login/Activity7DayRewardManager.h"
#include "activities/luckyletter/ActivityLuckyLetter.h"
#include "activities/pass/TravelPassBtn.h"
#include "activities/pass/TravelPassManager.h"
#include "activities/race/DailyRankActivityManager.h"
#include "activities/race/RankViews.h"
#include "activities/race/WeekendRankActivityManager.h"
#include "activities/race/WeekendRankPanel.h"
#include "activities/weekend/WeekendCollectionManager.h"
#include "activities/wheel/NewCurrencyPrizeWheelManager.h"
#include "activities/wheel/PrizeWheelManager.h"
#include "config/topics/QvConfigManager.h"
#include "home/decoration/DecorationBtns.h"
#include "home/decoration/DecorationManager.h"

#include "core/EventKeys.h"
#include "core/Logging.h"
#include "economy/payreward/PayRewardBtn.h"
#include "economy/payreward/PayRewardManager.h"
#include "economy/recommend/RecommendPackManager.h"
#include "economy/shop/IAPSubscriptionManager.h"
#include "home/HomePage.h"
#include "home/daily/DailyPuzzleV2Btn.h"
#include "home/effects/HomeEffectManager.h"
#include "home/main/HomePageMain.h"
#include "home/pager/PageDragController.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "services/analytics/Logger.h"
#include "ui/guide/GuidePanelTool.h"
#include "ui/panel/UIManager.h"
#include "ui/popups/PopOperationManager.h"

namespace {

Activity7DayRewardManager* SevenDayLogin() {
  return NewActivityManager::Instance().GetActivityManagerByType<Activity7DayRewardManager>(
      NewActivityType::TYPE_7DAYS_LOGIN);
}

WeekendCollectionManager* Weekend() {
  return NewActivityManager::Instance().GetActivityManagerByType<WeekendCollectionManager>(
      NewActivityType::TYPE_WEEK_COLLECT);
}

bool IsWaitingShowPop() { return PopOperationManager::Instance().IsWaitingShowPop(PopNodeType::Home); }

}  // namespace

// Each is PopOperationManager::AddListener(PopNodeType::Home, id, this, canShow, show), with a row in "pop_operations".
void HomePopQueue::AddPopListener() {
  auto& subscription = IAPSubscriptionManager::Instance();
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::SubscriptionSuccessReward, this,
      [&] { return subscription.CanGetSubscriptionSuccessReward; },
      [&] { subscription.GetRestorePurchaseSuccessReward(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::SubscriptionDailyReward, this,
      [&] { return subscription.CanGetSubscriptionDailyReward; }, [&] { subscription.GetRestoreDailyReward(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::LuckLetter, this,
      [] {
        auto* lucky = ActivityManager::Instance().LuckyLetter();
        return lucky && lucky->CanPopActiveUI();
      },
      [] {
        if (auto* lucky = ActivityManager::Instance().LuckyLetter()) lucky->PopupActivityUI();
      });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::Ac7DaysLoginPop, this,
      [] {
        const auto* login = SevenDayLogin();
        return login && login->CanShowActivityPanel();
      },
      [] { SevenDayLogin()->ShowActivityPanel(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::AutoRewardPopInHome, this,
      [] { return NewActivityManager::Instance().HasAutoRewardedPanel(); },
      [] { NewActivityManager::Instance().TryPopAutoRewardedPanel(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::DailyLevelUnlcok, this,
      [] {
        return DailyPuzzleManager::Instance().IsDailyPuzzleOpen() && !DailyPuzzleManager::Instance().UnlockGuide1();
      },
      [this] { GuideHomeBtn(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::GuideCollectionEnter, this,
      [this] {
        const auto* slot = GetNode().Find<CollectionEnterCon>("collection_slot");
        const auto* album = NewActivityManager::Instance().GetActivityManagerByType<CollectionActivityManager>(
            NewActivityType::TYPE_COLLECTION);
        return slot && slot->IsActiveInHierarchy() && album && album->NeedGuideActivityEnter();
      },
      [this] { GuideCollectionEnterBtn(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::WeekendActivityOpen, this,
      [] {
        const auto* weekend = Weekend();
        return weekend && weekend->CanPopStartUI();
      },
      [] { Weekend()->ShowStartUI(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::WeekendActivityColse, this,
      [] {
        const auto* weekend = Weekend();
        return weekend && weekend->CanPopCloseUI();
      },
      [] { Weekend()->ShowCloseUI(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::PrizeWheelUI, this,
      [] {
        return QvConfigManager::Instance().NewCurrencyUser()
                   ? NewCurrencyPrizeWheelManager::Instance().CanShowPrizeWheelUI()
                   : PrizeWheelManager::Instance().CanShowPrizeWheelUI();
      },
      [] {
        if (QvConfigManager::Instance().NewCurrencyUser()) {
          NewCurrencyPrizeWheelManager::Instance().ShowPrizeWheelUI();
        } else {
          PrizeWheelManager::Instance().ShowPrizeWheelUI();
        }
      });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::TravelPassGuideUI, this,
      [] { return TravelPassManager::Instance().CanShowEntryForceGuide(); }, [this] { ShowTravelPassGuideUI(); });
  auto& airship = AcAirShipManager::Instance();
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::AirShipNoticePop, this, [&airship] { return airship.CanShowNoticePop(); },
      [&airship] { airship.ShowNoticePop(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::AirShipReceivePop, this, [&airship] { return airship.CanShowReceiveAirShipPop(); },
      [&airship] { airship.ShowReceiveAirShipPop(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::AirShipPreparePop, this, [&airship] { return airship.CanShowAirShipPreparePop(); },
      [&airship] { airship.ShowAirShipPreparePop(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::AirShipTimePopInHome, this,
      [&airship] { return airship.CanShowAirShipTimePanelInHome(); },
      [&airship] { airship.ShowAirShipTimePanelInHome(); });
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
        if (buttons && tip) buttons->ShowFirstPassGuide(*tip);
      });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::PayRewardUI, this,
      [this] {
        return GetNode().Find<PayRewardBtn>("pay_reward")->IsShow() &&
               PayRewardManager::Instance().CanShowPayRewardUI();
      },
      [] { PayRewardManager::Instance().ShowPayRewardUI(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::RecommendPackUI, this,
      [] { return RecommendPackManager::Instance().LevelCompleteCanShow(); },
      [] { RecommendPackManager::Instance().ShowRecommendPackUI(false); });
  const auto dailyRank = [] { return DailyRank(); };
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::DailyRankStartPopInHome, this,
      [dailyRank] { return dailyRank() && dailyRank()->CanAutoPopStartPanel(); },
      [dailyRank] { dailyRank()->AutoPopStartPanel(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::DailyRankFinishPopInHome, this,
      [dailyRank] { return dailyRank() && dailyRank()->CanAutoPopFinishPanel(); },
      [dailyRank] { dailyRank()->AutoPopFinishPanel(); });
  const auto weekendRank = [] { return WeekendRank(); };
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::WeekendRankStartPopInHome, this,
      [weekendRank] { return weekendRank() && weekendRank()->CanAutoPopStartPanel(); },
      [weekendRank] { weekendRank()->AutoPopStartPanel(); });
  PopOperationManager::Instance().AddListener(
      PopNodeType::Home, PopIdDef::WeekendRankFinishPopInHome, this,
      [weekendRank] { return weekendRank() && weekendRank()->CanAutoPopFinishPanel(); },
      [weekendRank] { weekendRank()->AutoPopFinishPanel(); });
}

void HomePopQueue::GuideHomeBtn() {
  auto* button = GetNode().Find<DailyPuzzleV2Btn>("daily_puzzle");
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
                        .tipTrans = &button->GuideTextTrans()});
}

void HomePopQueue::GuideCollectionEnterBtn() {
  auto* album = NewActivityManager::Instance().GetActivityManagerByType<CollectionActivityManager>(
      NewActivityType::TYPE_COLLECTION);
  if (!album) return PopOperationManager::Instance().TryShow();
  album->SetNeedGuideActivityEnter(false);
  // The entry is made with the home page's refresh; the guide waits for it.
  Timer::EndOfFrame(WhileEnabled(), [this, album] {
    auto* slot = GetNode().Find<CollectionEnterCon>("collection_slot");
    CollectionEnter* enter = slot ? slot->Enter() : nullptr;
    if (!enter || !enter->IsActiveInHierarchy()) return PopOperationManager::Instance().TryShow();
    // Not over a pop-up the player opened meanwhile, whose taps the veil would keep: it comes at a later visit.
    if (UI().GetPanelCountBaseOnLayer(PanelLayer::Home) > 0) {
      album->SetNeedGuideActivityEnter(true);
      return PopOperationManager::Instance().TryShow();
    }
    auto* guide = UI().ShowPanel<GuidePanelTool>();
    if (!guide) return PopOperationManager::Instance().TryShow();
    // The tap goes through to the entry, which opens the album; the guide just goes. The hand shows the way too.
    guide->Guide(enter, {.owner = this, .targetDeepMask = true});
    guide->TipWithArrow()
        .SetArrowTarget(enter->Target(), GuidePanelTipWithArrow::ArrowDirection::Right)
        .SetArrowOffset(-10, -15);
  });
}

void HomePopQueue::ShowTravelPassGuideUI() {
  auto& pass = TravelPassManager::Instance();
  auto* entry = GetNode().Find<TravelPassBtn>("travel_pass");
  if (!entry || !entry->IsActiveInHierarchy()) {
    Logging::Warn("The travel pass entry is not there to be shown");
    return PopOperationManager::Instance().TryShow();
  }
  pass.ShowEntryForceGuide();
  auto* guide = UI().ShowPanel<GuidePanelTool>();
  if (!guide) return PopOperationManager::Instance().TryShow();
  // The hand is what the test player follows to the entry.
  guide->Guide(entry, {.owner = this,
                       .clickCallBack = [] { TravelPassManager::Instance().IsGuiding = false; },
                       .textKey = "pass_guide",
                       .tipTrans = &entry->GuideTextTrans()});
  guide->SetGuideCloseWithoutTween();
  // The entry stands in the right-hand column, so the arrow comes from the left.
  guide->TipWithArrow().SetArrowTarget(*entry, GuidePanelTipWithArrow::ArrowDirection::Right).SetArrowOffset(-10, 0);
}

bool HomePopQueue::IsPopPending() { return !CheckedPop && NeedCheckAutoPop && IsWaitingShowPop(); }

void HomePopQueue::OnEnable() {
  EventCenter::AddListener(EventKeys::EventTryShowHomeMainPop, WhileEnabled(), [this] { TryShowHomeMainPop(); });
  home_.DragController().OnPageTweenEnd.Add(WhileEnabled(), [this] { OnPageTweenEnd(); });
}

void HomePopQueue::OnDisable() {
  CheckedPop = pageTweenEndShowPop_ = false;
  PopOperationManager::Instance().ResetCurNodeData(PopNodeType::Home);
}

void HomePopQueue::TryShowHomeMainPop() {
  HomeEffectManager::Log("TryShowHomeMainPop");
  if (!std::exchange(NeedCheckAutoPop, true)) return;
  const PageDragController& pager = home_.DragController();
  const bool ready = home_.CurShowPage() == HomePageType::Main && !pager.IsDraging() && pager.IsPageChangFinished();
  if (ready) {
    TryPop();
  } else {
    pageTweenEndShowPop_ = IsWaitingShowPop();
  }
  HomeEffectManager::Log("TryShowHomeMainPop pageNotReady={0} pageTweenEndShowPop={1}", !ready, pageTweenEndShowPop_);
}

void HomePopQueue::TryPop() {
  // A pop-up started now would open over the level.
  if (GetNode().Get<HomePageMain>()->IsEnteringLevel()) return;
  HomeEffectManager::Log("TryPop");
  PopOperationManager::Instance().OnEnterPopNode(PopNodeType::Home);
  Timer::After(WhileEnabled(), 1s, [] { CheckedPop = true; });
}

void HomePopQueue::OnPageTweenEnd() {
  if (!pageTweenEndShowPop_ || home_.CurShowPage() != HomePageType::Main) return;
  HomeEffectManager::Log("OnPageTweenEnd TryPop");
  pageTweenEndShowPop_ = false;
  TryPop();
}
