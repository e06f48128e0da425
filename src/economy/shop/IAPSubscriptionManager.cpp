/*
 * Hands a subscriber the welcome gift and the gift of the day: the items go into the bag at once,
 * and a panel then shows what was granted. Closing the welcome panel leads to the day's gift if
 * that is still due, and otherwise to the next pop-up, as closing the daily panel does. Neither
 * method checks that its gift is due, so the caller must have looked at the flags first.
 */
#include "economy/shop/IAPSubscriptionManager.h"

#include "config/GameSettingManager.h"
#include "core/Dates.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "economy/rewards/RewardReceivePanel.h"
#include "economy/subscription/SubscriptionPop.h"
#include "platform/Text.h"
#include "resources/sound/SoundManager.h"
#include "save/DShop.h"
#include "services/analytics/Logger.h"
#include "services/analytics/events/MIAPEs.h"
#include "ui/panel/UIManager.h"
#include "ui/popups/PopOperationManager.h"

namespace {

/// Grants the rewards, and shows them summed by item.
RewardReceivePanel& GrantAndShow(const std::vector<Hint>& rewards, std::string_view source) {
  // Each entry is granted as it stands, and only the display is merged: 50 of item 1, one of item
  // 2 and 30 more of item 1 show as 80 and 1, in order of first appearance.
  std::vector<Hint> sums;
  for (const Hint& reward : rewards) {
    BagManager::Instance().AddItem(reward.Id, reward.Num, true, source);
    if (const auto sum = std::ranges::find(sums, reward.Id, &Hint::Id); sum != sums.end()) {
      sum->Num += reward.Num;
    } else {
      sums.push_back(reward);
    }
  }
  SoundManager::PlaySound(SOUND_NAME::IapPurchaseSuccess);
  return *UI().ShowPanel<RewardReceivePanel>(sums);
}

void LogDailyReward(std::string_view event) {
  Analysis::Logger::Log(event, {{"vip_daily_reward_count", DShop::Instance().VIPRewardEveryDayCollectTimes()}});
}

}  // namespace

float IAPSubscriptionManager::GetRewardMoreOff() {
  if (!DShop::Instance().Subscriped()) return 1;
  // The setting is a percentage: 20 gives a factor of 1.2.
  return 1 + static_cast<float>(GameSettingManager::Instance().GetVipMoreThan()) / 100;
}

// One taken on a later day counts too: a clock put back must not give the day's gift again.
bool IAPSubscriptionManager::GotDailyRewardToday() {
  return Dates::DaysSince(DShop::Instance().VIPRewardEveryDayTime()) <= 0;
}

void IAPSubscriptionManager::GetRestorePurchaseSuccessReward() {
  // Lowered before the lookup, so that a catalogue without the subscription is not asked again and
  // again. `GotSuccessReward` stays unset in that case, and a later restore can raise the flag
  // anew.
  CanGetSubscriptionSuccessReward = false;
  UI().HidePanel<SubscriptionPop>();
  UI().HidePanel<IapSubscriptionPop>();
  const MShopItem* item = ShopDataManager::Instance().GetMShopItemByProductId(SubscriptionId);
  if (!item) return Logging::Error("The catalogue has no subscription to take the welcome gift from");
  MIAPEs::Instance().IapSuccessRs(0, SubscriptionId);

  std::vector<Hint> contents;
  for (const auto& [id, num] : item->Contents()) contents.push_back({id, Text::ParseInt(num).value_or(0)});
  SetGotSuccessReward(true);
  GrantAndShow(contents, "subscription").SetTitleKey("iap_vip_welcome").SetCloseAction(this, [this] {
    MIAPEs::Instance().IapSuccessRs(1, SubscriptionId);
    GotDailyRewardToday() ? PopOperationManager::Instance().TryShow() : GetRestoreDailyReward();
  });
}

void IAPSubscriptionManager::GetRestoreDailyReward() {
  CanGetSubscriptionDailyReward = false;
  OnDailyRewardShown();
  // Saved with the grant, or quitting before the claim would earn it again.
  OnDailyRewardGranted();
  const auto& rewards = GameSettingManager::Instance().GetVipDailyRewards();
  GrantAndShow({rewards.begin(), rewards.end()}, "subscription_daily")
      .SetTitleKey("iap_vip_daily_gift")
      .SetCloseAction(this, [] {
        OnDailyRewardCollected();
        PopOperationManager::Instance().TryShow();
      });
}

void IAPSubscriptionManager::OnDailyRewardShown() { LogDailyReward("vip_daily_reward_show"); }

void IAPSubscriptionManager::OnDailyRewardGranted() {
  DShop::Instance().SetVIPRewardEveryDayTime(static_cast<int>(Tools::GetCurrentTimeUnix()));
}

void IAPSubscriptionManager::OnDailyRewardCollected() {
  // Counted before the report, so the click includes this gift and the showing does not: after
  // four collected gifts, the fifth reports 4 when shown and 5 when collected.
  DShop::Instance().SetVIPRewardEveryDayCollectTimes(DShop::Instance().VIPRewardEveryDayCollectTimes() + 1);
  LogDailyReward("vip_daily_reward_click");
}
