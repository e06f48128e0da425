/*
 * Two pop-ups pay out the same number of coins, which the remote config sets: one after a rewarded
 * ad, the other for a tap. Both read the number through `CoinsOnOffer` and pay through
 * `GrantCoins`, which fills the bag before any event tells of it. The ad's payout is a free
 * function, so it needs no open pop-up. Which level screen is showing, if any, decides the ad's
 * placement, whether the pop-up closes when the ad starts, and which events follow the payout.
 */
#include "economy/freecoins/ShopADReward.h"

#include "ads/GameAdManager.h"
#include "config/RemoteConfigManager.h"
#include "economy/bag/BagManager.h"
#include "profile/language/MultiLanguageManager.h"
#include "resources/GameDynamicRes.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Prize.h"

REGISTER_PANEL_AT(ShopADReward, "UIPrefab/Panels/ShopADRewardAD", PanelLayer::Pop, PanelEffect::TiledBlack, false);
REGISTER_PANEL(ShopADRewardCollect, PanelLayer::Pop, PanelEffect::Black);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 watchLine{0, 4}; } kPlaces;

/// The room for the button's text beside the video icon, by language.
constexpr std::pair<std::string_view, float> kTextPreWidth[] = {
    {"en", 200}, {"az", 220}, {"gr", 250}, {"dk", 180}, {"es", 130}, {"fr", 160}, {"hr", 140},
    {"hu", 120}, {"nl", 250}, {"no", 180}, {"pl", 250}, {"ru", 160}, {"se", 180}, {"sl", 250},
    {"tr", 180}, {"ua", 160}, {"it", 250}, {"cz", 250}, {"sk", 250}, {"id", 250}};
constexpr float kDefaultTextWidth = 200;

int CoinsOnOffer() { return RemoteConfigManager::Instance().GetRewardNum(); }

// A name without a registered panel type counts as not showing.
bool IsShowing(std::string_view panelName) {
  const PanelType* type = PanelType::Find(panelName);
  return type && UI().IsPanelShow(type->Id);
}

bool InNormalLevel() { return IsShowing("MainPlayGround"); }

// The normal level is tested first, then the daily one; with neither showing, the answer is the
// shop. `OnRewardClosed` and `OnPlayNowClick` branch on this result, so a new placement affects
// more than the analytics.
std::string Placement() {
  if (InNormalLevel()) return RewardSource::game_leave_shop;
  return IsShowing("MainPlayGroundDailyV2") ? RewardSource::daily_game_leave_shop : RewardSource::shop;
}

// The source is "game" over a normal level alone; over a daily level it is empty, as in the shop.
void LogWithSource(std::string_view event) {
  Analysis::Logger::Log(event, {{"source", InNormalLevel() ? "game" : ""}});
}

// The number is read once and returned, so what the callers announce is what went into the bag,
// even if the config has changed since the pop-up showed it.
int GrantCoins() {
  const int coins = CoinsOnOffer();
  BagManager::Instance().AddItem(ItemId::Coin, coins, false, "shop_pop_ad_reward");
  return coins;
}

void OnRewardClosed() {
  const int coins = GrantCoins();
  EventCenter::Send(EventKeys::EventOnRewardFlyCoins, coins);
  // Only the level screens fly the coins in, and bring their counter up to date that way.
  if (Placement() == RewardSource::shop) EventCenter::Send(EventKeys::EventAssetsCoinNumChange, coins);
}

}  // namespace

void ShopADReward::Build() {
  auto& body = kit::Dialog(*this, kit::Key("shop_coins_title"));
  rewardCountText_ = &kit::Prize(body, GameDynamicRes::ShopAdRewardCoin);
  title_ = &kit::Paragraph(body, "");

  auto& button = body.Add<kit::Tappable>("watch", Vec2{380, 108}, [this] { OnPlayNowClick(); });
  kit::Backing(button.Face(), kit::Raised(kit::Green, 40));
  Node& line = kit::Row(button.Face(), 14).SetPosition(kPlaces.watchLine);
  kit::Icon(line, "icon", "Kit/video", 68);
  btnText_ = &kit::Text(line, "text", kit::Key("btn_free_coins"), kit::Light(42));
}

void ShopADReward::OnOpen(const PanelData&) {
  kit::SetCaption(*title_, kit::Key("show_regular_adcoins", CoinsOnOffer()));
  rewardCountText_->SetText(kit::Times(CoinsOnOffer()));
  RefreshTextWidth();
  // Bound to the time the pop-up is open, so each opening has to add it again.
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, WhileOpen(), [this] { RefreshTextWidth(); });
  LogWithSource("gamet_leave_shop_show");
  Analysis::Logger::Log("reward_alert_show", {{"reward_source", Placement()}});
}

// A language missing from the table keeps the default: "hu" gets 120, while "de" gets 200.
void ShopADReward::RefreshTextWidth() {
  float width = kDefaultTextWidth;
  for (const auto& [language, preferred] : kTextPreWidth) {
    if (language == MultiLanguageManager::Instance().GetCurLanguageType()) width = preferred;
  }
  btnText_->Sized(width, 0);
}

void ShopADReward::OnPlayNowClick() {
  // Taken before the ad starts, so that the ad, the choice to close and the log below agree on one
  // placement.
  const std::string placement = Placement();
  const bool staysOpen = placement == RewardSource::game_leave_shop;
  const auto onShow = [this, staysOpen](bool started) {
    // If the ad did not start, the pop-up stays open wherever it is, and the player can tap again.
    if (started && !staysOpen) Close();
  };
  // Not `WhileOpen`: the reward comes after the pop-up has gone.
  GameAdManager::Instance().ShowRewardedAd(this, placement, {.onFinished = OnRewardClosed, .onShow = onShow});
  if (placement != RewardSource::shop) LogWithSource("game_leave_shop_bt");
}

void ShopADRewardCollect::Build() {
  auto& body = kit::Dialog(*this, kit::Key("shop_coins_title"), {.closeButton = false});
  reward_ = &kit::Prize(body, GameDynamicRes::ShopAdRewardCoin);
  kit::Button(body, "collect", kit::Green, kit::Key("reward_claim"), [this] { OnClickCollect(); });
}

void ShopADRewardCollect::OnOpen(const PanelData&) {
  // Cleared at each opening; otherwise a claim made in an earlier one would block the button.
  isCollected_ = false;
  kit::SetCaption(*reward_, kit::Key("show_regular_nums", CoinsOnOffer()));
}

void ShopADRewardCollect::OnClickCollect() {
  // Reads and sets the flag in one step, so a second tap while the pop-up is closing pays nothing.
  if (std::exchange(isCollected_, true)) return;
  Close();
  // The argument is worked out before the event is sent, so listeners find the coins already in
  // the bag.
  EventCenter::Send(EventKeys::EventAssetsCoinNumChange, GrantCoins());
}
