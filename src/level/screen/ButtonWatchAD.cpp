/*
 * Offers coins for watching a rewarded ad and pays them out. `TryBtnShow` hides the button and
 * leaves it to `UpdateWatchPanle` to show it again; the same check runs when an ad has loaded,
 * when one breaks off and after a reward. The coins enter the bag before their icons fly, and
 * `EventAssetsCoinNumChange` goes out as the flight's last callback, or at once if there is no
 * counter to fly to.
 */
#include "level/screen/ButtonWatchAD.h"

#include "ads/GameAdManager.h"
#include "config/ItemId.h"
#include "config/RemoteConfigManager.h"
#include "core/EventKeys.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/CoinFlyManager.h"
#include "economy/counters/ShopBtnGroup.h"
#include "puzzle/play/GameManager.h"
#include "services/analytics/Logger.h"
#include "services/device/VibrateHelper.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 offerTag{0, -4};
  Vec2 coin{17, 1};
  Vec2 amount{14, 2};
} kPlaces;

constexpr float kSize = 92;
constexpr int kFlyingCoins = 10;
constexpr Seconds kFlightTime = 0.5s;

int CoinsOnOffer() { return RemoteConfigManager::Instance().GetRewardNum(); }

}  // namespace

void ButtonWatchAD::Build() {
  auto& button = kit::IconButton(
      *this, "watch_ad", "Kit/video", [this] { OnRewardBtnClick(); }, kSize);
  auto& tag = kit::Plate(button.Face(), "offer", kit::Raised(kit::Gold, ShapeStyle::kRound, 3), {kSize + 8, 36});
  tag.SetAnchor(Align::Bottom).SetPosition(kPlaces.offerTag);
  kit::Icon(tag, "coin", "Kit/coin", 30).SetAnchor(Align::Left).SetPosition(kPlaces.coin);
  rewardCoinNun_ = &kit::Text(tag, "coins", "", kit::Brown(23), kSize - 32);
  rewardCoinNun_->SetPosition(kPlaces.amount);
  watchPanel_ = &button.SetActive(false);
}

// The amount is read from the configuration at each enabling, so the label can differ between
// visits.
void ButtonWatchAD::OnEnable() {
  rewardCoinNun_->SetText(fmt::format("+{0}", CoinsOnOffer()));
  EventCenter::AddListener(AdEevnt::RewardAdLoaded, WhileEnabled(), [this] { UpdateWatchPanle(); });
  // This only flies the coins and leaves the bag alone. An event whose parameter is not an `int`
  // is ignored.
  EventCenter::AddListener(EventKeys::EventOnRewardFlyCoins, WhileEnabled(), [this](const EventObj& event) {
    if (const int* coins = event.Param1.If<int>()) CollectRewardCoinsAnim(*coins);
  });
}

void ButtonWatchAD::SetShopBtnGroup(ShopBtnGroup* group) { shopBtnGroup_ = group; }

void ButtonWatchAD::TryBtnShow(RewardGameModule module) {
  if (!RemoteConfigManager::Instance().HelpRewardSwitch()) return;
  gameModule_ = module;
  // Each opening of a level screen offers it afresh, with its pop.
  watchPanel_->SetActive(false);
  UpdateWatchPanle();
}

void ButtonWatchAD::UpdateWatchPanle() {
  // Tested here too, because `RewardAdLoaded` leads here without passing through `TryBtnShow`.
  if (!RemoteConfigManager::Instance().HelpRewardSwitch()) return;
  const bool offered = GameAdManager::Instance().CanShowRewadBtn(gameModule_);
  // The pop plays only on the change from hidden to shown; a further check leaves a visible button
  // still.
  if (offered && !watchPanel_->IsActive()) kit::PopIn(*watchPanel_);
  watchPanel_->SetActive(offered);
  if (!offered) return;
  const bool classic = GameManager::Instance().CurGamePlayType() == GamePlayType::Normal;
  Analysis::Logger::Log("reward_bt_show", {{"puzzle", classic ? "classic" : "daily"}});
}

void ButtonWatchAD::OnRewardBtnClick() {
  GameAdManager::Instance().ShowRewardedAd(
      this, RewardSource::game,
      {.onFinished = [this] { OnRewardFinished(); }, .onBreak = [this] { UpdateWatchPanle(); }});
}

void ButtonWatchAD::OnRewardFinished() {
  // Read once, so that the bag, the flight and the log agree on the amount.
  const int coins = CoinsOnOffer();
  auto& bag = BagManager::Instance();
  bag.AddItem(ItemId::Coin, coins, false, "watch_ad_play");
  CollectRewardCoinsAnim(coins);
  // Read after the payment, so the earlier balance is found by subtraction: with 225 coins now and
  // 25 added, `coins_before` is 200.
  const int total = bag.GetItemNum(ItemId::Coin);
  Analysis::Logger::Log("reward_collect_coins",
                        {{"coins", total}, {"coins_before", total - coins}, {"coins_add", coins}});
  UpdateWatchPanle();
}

void ButtonWatchAD::CollectRewardCoinsAnim(int coins) {
  // Captures the amount by value, since it can run after this method has returned.
  const auto announce = [coins] { EventCenter::Send(EventKeys::EventAssetsCoinNumChange, coins); };
  if (!shopBtnGroup_) {
    Logging::Warn("ButtonWatchAD has no coin counter to fly to");
    return announce();
  }
  CoinFlyManager::Instance().FlyIcon(
      this, kFlyingCoins, WorldPosition(), coins, shopBtnGroup_->CoinBtn(), kFlightTime,
      [](int) { VibrateHelper::PlayVibrationModule(VibrationModule::GetCoin); }, announce);
}
