/*
 * Stages a reward from gift box to claim. After opening, SetRewards lays the rewards out and goes
 * through PlayBoxOpen or straight to PlayRewardShow. coinNum_ holds the coins that the counters
 * have not been told of; whichever comes first, the last flying coin or OnClose, announces them
 * and sets it to zero, so they are announced once. tweening_ keeps a claim from starting while the
 * counters slide in or coins fly.
 */
#include "activities/footprints/album/FootPrintRewardPop.h"

#include "activities/footprints/PostcardLook.h"
#include "config/tables/ItemTables.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/ShopBtnGroup.h"
#include "economy/rewards/GiftBox.h"
#include "economy/rewards/HintDisplay.h"
#include "resources/sound/SoundManager.h"
#include "ui/fly/FlyEffects.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(FootPrintRewardPop, PanelLayer::Pop, PanelEffect::Black);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 title{0, 340};
  Vec2 claim{0, -350};
} kPlaces;

constexpr size_t kMaxHintsPerGroup = 3;
constexpr float kIconSize = 110;
/// By the number of rewards; more than these are shown at their own size.
constexpr auto kScales = std::to_array({0.0f, 2.5f, 1.8f, 1.4f});
constexpr Seconds kBoxPopTime = 0.3s, kBoxOpenTime = 0.75s;
constexpr Seconds kButtonShopDelayTime = 0.2s, kCoinFlyTime = 0.6s, kCloseDelay = 0.5s;
constexpr int kFlyingCoins = 10;

}  // namespace

void FootPrintRewardPop::Build() {
  Node& content = Add("content").Stretch();
  postcard::Dimmer(content);
  kit::Rays(content, 1000);
  effectPanel_ = &content.Add("effect");
  rewardPanel_ = &content.Add("rewards").Stretch();
  kit::Ribbon(*rewardPanel_, kit::Key("footprint_country_done")).SetPosition(kPlaces.title);
  allRewardsContent_ = &kit::Column(*rewardPanel_);
  kit::Button(
      *rewardPanel_, "claim", kit::Green, kit::Key("footprint_claim"), [this] { OnClaimClicked(); },
      kit::kLargeButtonSize)
      .SetPosition(kPlaces.claim);
  AddClip(*rewardPanel_, "show_reward", [this](Tween clip) { clip.Append(kit::PopIn(*rewardPanel_)); });
  shopBtnGroup_ = &Add<ShopBtnGroup>("counters");
  shopBtnGroup_->InitBtnGroup("FootPrintRewardPop");
  // Only the content fades in, because the counters stand outside it and wait at alpha 0 for
  // PlayRewardShow. Hiding fades the whole panel, counters included.
  AddClip(*this, "show", [&content](Tween clip) { clip.Append(kit::FadeIn(content)); });
  AddClip(*this, "hide", [this](Tween clip) { clip.Append(kit::FadeOut(*this)); });
}

void FootPrintRewardPop::OnOpen(const PanelData&) {
  // Clears what the last visit left on show; SetRewards must follow to bring the rewards in.
  rewardPanel_->SetActive(false);
  shopBtnGroup_->SetAlpha(0);
  shopBtnGroup_->RefreshBtnText();
}

void FootPrintRewardPop::OnClose(const PanelData&) {
  // A claim leaves this set until the panel closes, so it is cleared here for the next visit.
  tweening_ = false;
  effectPanel_->DestroyChildren();
  // Closed before the coins flew: the counters of other screens have yet to hear of them.
  if (coinNum_ > 0) EventCenter::Send(EventKeys::EventAssetsCoinNumChange, std::exchange(coinNum_, 0));
  // Comes last, so the listeners run after the coins have been announced.
  hideCallBack_.CallAndClear();
}

void FootPrintRewardPop::SetRewards(const std::vector<Hint>& rewards, bool needBox) {
  LayOutRewards(rewards);
  needBox ? PlayBoxOpen() : PlayRewardShow();
}

void FootPrintRewardPop::LayOutRewards(const std::vector<Hint>& rewards) {
  allRewardsContent_->DestroyChildren();
  coinNum_ = 0;
  coinIcon_ = nullptr;
  // Two rewards get 1.8, so icons of 198. Four are past the end of the table and get 1. The 0 for
  // an empty list is not used, as no icon is made.
  const float scale = rewards.size() < kScales.size() ? kScales[rewards.size()] : 1;
  Node* row = nullptr;
  // Five rewards give rows of two and three: the second row starts at i = 2, where three remain.
  // Four give one and three.
  for (size_t i = 0; i < rewards.size(); ++i) {
    // The row that is not full comes first.
    if (!row || (rewards.size() - i) % kMaxHintsPerGroup == 0) row = &kit::Row(*allRewardsContent_);
    auto& display = row->Add<HintDisplay>("reward", kIconSize * scale, /*onDark=*/true);
    display.SetHintShow(rewards[i], kit::kTimes);
    if (rewards[i].Id != ItemId::Coin) continue;
    // Several coin rewards add up to one sum, and they all fly from the first one's icon.
    coinNum_ += rewards[i].Num;
    if (!coinIcon_) coinIcon_ = &display.IconTrans();
  }
}

void FootPrintRewardPop::PlayBoxOpen() {
  auto& box = effectPanel_->Add<GiftBox>("box", GiftBox::kFullSize, "Kit/gift_gold");
  Tween::Sequence(&box)
      .Append(kit::PopIn(box))
      .InsertCallback(kBoxPopTime, [&box] { box.Open(); })
      .InsertCallback(kBoxOpenTime, [this, &box] {
        kit::PopOut(box);
        PlayRewardShow();
      });
}

void FootPrintRewardPop::PlayRewardShow() {
  PlayClip(rewardPanel_->SetActive(true), "show_reward");
  SoundManager::PlaySound(SOUND_NAME::CommonRewardV1);
  kit::Confetti(*this);
  tweening_ = true;
  // The bag already holds the reward, so the counter is set back by it: with 1200 in the bag and
  // 200 won, it reads 1000 until the coins arrive.
  shopBtnGroup_->CoinBtn()->ForceSetText(BagManager::Instance().GetItemNum(ItemId::Coin) - coinNum_);
  Tween::Sequence(WhileOpen())
      .AppendInterval(kButtonShopDelayTime)
      .Append(kit::SlideIn(*shopBtnGroup_, {0, 120}))
      .OnComplete([this] { tweening_ = false; });
}

void FootPrintRewardPop::OnClaimClicked() {
  if (tweening_) return;
  // Without coins there is nothing to fly and coinIcon_ may be null, so this return must stay
  // ahead of the flight.
  if (coinNum_ < 1) return Close();
  // Stays set until OnClose, so a second tap can't start another flight during the closing delay.
  tweening_ = true;
  SoundManager::PlaySound(SOUND_NAME::ComFlyCoins);
  const Vec2 counter = shopBtnGroup_->CoinBtn()->IconTrans().WorldPosition();
  const auto flight = UITools::GetParamFlyEffect(FlyEffectType::Coin, kFlyingCoins,
                                                 {coinIcon_->WorldPosition(), counter - Vec2{50, 50}, counter});
  UITools::FlyEffectByGroup(WhileOpen(), *this, kCoinFlyTime, flight, [this](bool isLast) {
    if (!isLast) return;
    // The sum is zeroed as it is sent, or OnClose would send it again.
    EventCenter::Send(EventKeys::EventAssetsCoinNumChange, std::exchange(coinNum_, 0));
    Timer::After(WhileOpen(), kCloseDelay, [this] { Close(); });
  });
}
