/*
 * Holds what the race screens have in common: the button's caption, the way into a level, the
 * reward box and the start screen's behaviour. The caption and OnStartButton both read the race's
 * state anew, so the text and the tap follow the race as it starts, runs and ends. A tap leads to
 * the race's screen, to a level or to Join, which may wait for the network first.
 */
#include "activities/race/RankScreens.h"

#include "activities/luckyletter/LuckyLetterPop.h"
#include "activities/race/ARankActivityManager.h"
#include "activities/race/RankUtil.h"
#include "core/DecorationEvent.h"
#include "core/EventCenter.h"
#include "core/Tools.h"
#include "economy/counters/ShopBtnBase.h"
#include "economy/rewards/OpenGiftBoxUI.h"
#include "economy/rewards/RewardArrivals.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Kit.h"
#include "ui/panel/HomeRoute.h"
#include "ui/panel/UIManager.h"
#include "ui/popups/PopOperationManager.h"

namespace RankScreens {

namespace {
constexpr Seconds kEnterGameDelay = 0.15s;
}

void GoToPlay() { HomeRoute::EnterGame(kEnterGameDelay); }

// The result refers to a literal or to `running` itself, so the text behind `running` must outlive
// it; RankStartPanel keeps the view between frames.
std::string_view ButtonCaption(const ARankActivityManager* race, std::string_view running) {
  if (!race || !race->HasRunningRank()) return "race_start";
  if (!race->IsOverNow()) return running;
  return race->HasRankRewardsWaitClaim() ? "weekend_match_claim" : "weekend_match_continue";
}

// A target whose counter or home screen does not exist at the moment keeps the value it had in
// `args`.
void FillGiftBoxTargets(OpenGiftBoxUIArgs& args) {
  if (Node* coin = ShopBtnBase::coinAnimTransform.Get()) args.coinPoint = coin->WorldPosition();
  if (Node* diamond = ShopBtnBase::diamondAnimTransform.Get()) args.diamondPoint = diamond->WorldPosition();
  if (UIPanel* home = HomeRoute::Get()) {
    const auto countDowns = home->GetInChildren<ActivityCountDown>();
    if (!countDowns.empty()) args.otherPoint = countDowns.front()->WorldPosition();
  }
  args.onItemFlyArrvied = RewardArrivals();
  args.onClose = [](OpenGiftBoxUI&) { EventCenter::Send(DecorationEvent::OnGetRewardFinish); };
}

void ShowGiftBox(AActivityBase* race, const OpenGiftBoxUIArgs& args, Action complete) {
  PanelSetting setting{.Layer = PanelLayer::Pop,
                       .Effect = PanelEffect::None,
                       .PauseCoverPanel = true,
                       .MultiplePanel = false,
                       .ShowTween = PanelTween::None,
                       .HideTween = PanelTween::None};
  auto* box = UI().ShowPanel<OpenGiftBoxUI>(args, setting);
  // `complete` runs on either path: at once when the box did not open, otherwise after its hide
  // animation. A caller waiting on it is therefore not left hanging by a missing box.
  if (!box || !box->IsOpen()) {
    if (race) race->OwnScreenMissed();
    if (complete) complete();
    return;
  }
  if (race) race->OwnScreenShown();
  if (complete) box->HideAnimFinishedCallBack.Add(nullptr, std::move(complete));
}

}  // namespace RankScreens

void RankStartPanel::OnStartButton() {
  SoundManager::PlaySound("button_click");
  const ARankActivityManager* manager = Race();
  if (!manager) return;
  // Tested before HasRunningRank because a race that is over can still count as running, as
  // ButtonCaption shows; the other order would send the player into a level.
  if (manager->IsOverNow()) {
    // The race's screen settles it: its box is claimed there, or the race is gone on from.
    CloseSelf();
    return ShowRace();
  }
  if (manager->HasRunningRank()) {
    CloseSelf();
    return RankScreens::GoToPlay();
  }
  // The panel stays open while the network tip is up. The retry runs later, so it holds the panel
  // weakly and joins only if it still exists and is open.
  if (manager->UseWebTime() && !RankUtil::CheckNetworkOk([panel = Weak<RankStartPanel>(this)] {
        if (panel && panel->IsOpen()) panel->Join();
      }))
    return;
  Join();
}

void RankStartPanel::RefreshStartButton() {
  // The view starts out empty, so the first Update sets the caption even if nothing called this
  // before.
  shownCaption_ = RankScreens::ButtonCaption(Race());
  if (auto* button = Find<kit::TextButton>("accept")) button->SetCaption(kit::Key(std::string(shownCaption_)));
}

void RankStartPanel::Update() {
  UIPanel::Update();
  // A caption is set only when it changes, so that its label is not laid out again every frame.
  if (RankScreens::ButtonCaption(Race()) != shownCaption_) RefreshStartButton();
}

void RankStartPanel::Join() {
  CloseSelf();
  // The race is looked up again, since a retry can arrive well after the tap that checked it.
  if (ARankActivityManager* manager = Race()) manager->RequestJoinRank();
  ShowRace();
}

void RankStartPanel::OnInvokeNativeBackTrigger() {
  SoundManager::PlaySound("button_click");
  CloseSelf();
}

void RankStartPanel::CloseSelf() {
  UI().HidePanel(this, {}, std::nullopt, true);
  PopOperationManager::Instance().TryShow();
}
