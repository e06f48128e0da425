/*
 * Presents rewards one at a time: a display flies out of the box, the player taps, and the next
 * one follows until the last tap closes the panel. SetRewards starts the run;
 * ShowRewardsAndPlusIndex chooses the display, keeps it in target_ and moves showingIndex_ on, so
 * that from then on the index names the next reward and not the one in view. Taps are dropped
 * while showing_ or coinFlying_ is set. The bag already holds what was granted, so the coin and
 * diamond counters are first set back and catch up later.
 */
#include "level/complete/GiftOpenPop.h"

#include "activities/core/ActivityFeature.h"
#include "config/ItemId.h"
#include "config/tables/ItemTables.h"
#include "core/EventKeys.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/ShopBtnGroup.h"
#include "economy/rewards/GiftBox.h"
#include "economy/rewards/HintDisplay.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "ui/fly/FlyEffects.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(GiftOpenPop, PanelLayer::Pop, PanelEffect::Black);
PANEL_BACK_KEY(GiftOpenPop, Refused, refusal::kPaid);

namespace {

/// A breath in this many steps of its scale, each drawn as a picture once it has been seen.
constexpr int kBreathSteps = 10;

constexpr Vec2 kRewardTargetPosition{0, 170};

/// Where its parts stand.
constexpr struct {
  Vec2 tapText{0, -580};
  /// From the top left corner of the screen.
  Vec2 close{64, -64};
} kPlaces;
constexpr int kFlyingCoins = 10;
constexpr Seconds kRewardFlyTime = 0.5s, kAdmireTime = 0.25s, kCoinFlyTime = 0.55s, kTapTextShowTime = 0.3s;
constexpr Seconds kCountersDelay = 1s;

// A pack answers for its whole content. A single reward counts only if its id matches, and a
// negative number counts as 0.
int CountOf(int itemId, const IGiftRewardItem& reward) {
  if (const auto* pack = std::get_if<GiftPackedRewardItem>(&reward)) return pack->GetHintNums(itemId);
  const Hint hint = std::get<GiftSingleRewardItem>(reward).Hint;
  return hint.Id == itemId ? std::max(hint.Num, 0) : 0;
}

}  // namespace

void GiftOpenPop::Build() {
  veil_ = &kit::Veil(*this);
  halo_ = &Add("halo").SetPosition(kRewardTargetPosition);
  kit::Rays(*halo_, 1050);
  kit::Twinkle(*halo_, {600, 480});
  boxContainer_ = &Add("boxCon");
  displays_ = &Add("displays");
  tapText_ =
      &kit::Text(*this, "tapText", kit::Key("gift_tap_to_collect"), kit::Light(40), 640).SetPosition(kPlaces.tapText);
  kit::Pulse(tapText_->SetMoving(true), 0.04f, kBreathSteps);
  Add<kit::Tappable>("collect", Vec2{}, [this] { OnTapBtnClicked(); }).Stretch();
  closeBtn_ = &kit::CloseButton(*this, [this] { CloseSelf(); }).SetAnchor(Align::TopLeft).SetPosition(kPlaces.close);
  buttonGroup_ = &Add<ShopBtnGroup>("counters");
  buttonGroup_->InitBtnGroup("GiftOpenPop");
  flyContainer_ = &Add("flyCon");
  AddClip(*this, "hide", [this](Tween clip) { clip.Append(kit::FadeOut(*this)); });
}

void GiftOpenPop::OnOpen(const PanelData&) {
  rewards_.clear();
  showingIndex_ = 0;
  curHint_.reset();
  showingCoinReward_ = 0;
  showing_ = coinFlying_ = autoCollect_ = false;
  closeDelay_ = {};
  veil_->SetActive(false);
  closeBtn_->SetActive(false);
  halo_->SetAlpha(0);
  tapText_->SetAlpha(0);
  BuildDisplays();
  Tween::Sequence(WhileOpen()).Append(kit::SlideIn(*buttonGroup_, {0, 80}, kCountersDelay));
}

void GiftOpenPop::BuildDisplays() {
  hintDisplay_ = &displays_->Add<HintDisplay>("reward", 280.0f, true);
  packedHintDisplay_ = &displays_->Add<PackedHintDisplay>("pack");
  shows_.clear();
  for (const ActivityFeature* feature : ActivityFeature::All())
    if (feature->WinScreen.GiftRewards) shows_.push_back(feature->WinScreen.GiftRewards(*displays_));
  // Runs after the features' factories, which receive displays_ as parent, so that nodes they add
  // there also get the common place and the "hideHint" clip that PlayNextRewardShow plays on
  // whichever display is target_.
  for (Node* display : displays_->Children()) {
    display->SetPosition(kRewardTargetPosition).SetActive(false);
    AddClip(*display, "hideHint", [display](Tween clip) { clip.Append(kit::FadeOut(*display)); });
  }
  target_ = nullptr;
  targetShow_ = nullptr;
}

void GiftOpenPop::OnClose(const PanelData&) {
  boxContainer_->DestroyChildren();
  displays_->DestroyChildren();
  // Closed early, it still owes every counter the news of what was granted silently.
  EventCenter::Send(EventKeys::EventAssetsCoinNumChange, BagManager::Instance().GetItemNum(ItemId::Coin));
  EventCenter::Send(EventKeys::EeventUserDiamondChange);
  onClose_.CallAndClear();
  // The list is emptied before the first Closed call, while the shows themselves live until the
  // loop ends. targetShow_ points to one of them, so it is cleared as well.
  for (const auto& show : std::exchange(shows_, {})) show->Closed();
  targetShow_ = nullptr;
}

// A null box changes nothing. While no box is set, rewards start from Vec2{} instead of a point on
// the box.
void GiftOpenPop::SetGift(GiftBox* box) {
  if (!box) return;
  box_ = box;
  box->SetParent(*boxContainer_, /*keepWorldPose=*/true);
  box->Open();
  leftCount_ = &box->BadgeAnchor().SetScale(1.7f).Add<kit::Badge>("leftNum", kit::Blue).SetActive(false);
}

void GiftOpenPop::SetRewards(const std::vector<Hint>& rewards) {
  std::vector<IGiftRewardItem> items;
  for (const Hint& hint : rewards) items.emplace_back(GiftSingleRewardItem{hint});
  SetRewards(std::move(items));
}

void GiftOpenPop::SetRewards(std::vector<IGiftRewardItem> rewards) {
  rewards_ = std::move(rewards);
  showingIndex_ = 0;
  // With nothing to show, the panel goes straight to the tap text, and the next tap closes it.
  if (rewards_.empty()) return EndShowAnimation(/*withTapText=*/true);
  InitCurrencyView();
  // Must come before ShowRewardsAndPlusIndex: the badge is worked out with showingIndex_ still
  // naming the reward about to appear.
  RefreshLeftNum();
  ShowRewardsAndPlusIndex();
  StartShow();
}

// Holds one action at a time: a new one replaces the last. OnClose runs it once and clears it.
void GiftOpenPop::SetCloseAction(OwnerRef owner, Action onClose, Seconds closeDelay) {
  onClose_.Clear();
  onClose_.Add(std::move(owner), std::move(onClose));
  closeDelay_ = closeDelay;
}

void GiftOpenPop::SetCoinShow(int count) { buttonGroup_->CoinBtn()->ForceSetText(count); }

void GiftOpenPop::InitCurrencyView() {
  // With 120 coins in the bag, of which this run brings 50 singly and 20 in a pack, the counter
  // starts at 50. It does not go below 0.
  const auto countBefore = [this](int itemId) {
    int count = BagManager::Instance().GetItemNum(itemId);
    for (const IGiftRewardItem& reward : rewards_) count -= CountOf(itemId, reward);
    return std::max(count, 0);
  };
  SetCoinShow(countBefore(ItemId::Coin));
  buttonGroup_->DiamondBtn()->ForceSetText(countBefore(ItemId::Diamond));
}

void GiftOpenPop::RefreshLeftNum() {
  if (!leftCount_) return;
  // With three rewards the badge reads 3 - 0 - 1 = 2 for the first and 1 for the second; for the
  // third, 2 + 1 >= 3 and it pops out.
  if (showingIndex_ + 1 >= rewards_.size()) {
    kit::PopOut(*leftCount_);
    return;
  }
  leftCount_->SetActive(true).Get<kit::Badge>()->SetText(std::to_string(rewards_.size() - showingIndex_ - 1));
}

void GiftOpenPop::ShowRewardsAndPlusIndex() {
  const IGiftRewardItem& reward = rewards_[showingIndex_++];
  if (target_) target_->SetActive(false);
  targetShow_ = nullptr;
  const auto* pack = std::get_if<GiftPackedRewardItem>(&reward);
  if (!pack) return ShowSingleReward(std::get<GiftSingleRewardItem>(reward).Hint);
  // An empty curHint_ marks a pack as the reward in view; OnTapBtnClicked and IsShowingLeadOn rely
  // on it.
  curHint_.reset();
  showingCoinReward_ = pack->GetHintNums(ItemId::Coin);
  target_ = &packedHintDisplay_->SetActive(true).SetAlpha(1);
  packedHintDisplay_->InitPosition(box_ ? box_->FirstRewardPosition() : Vec2{});
  packedHintDisplay_->RefreshHints(pack->Hints);
}

void GiftOpenPop::ShowSingleReward(Hint hint) {
  curHint_ = hint;
  showingCoinReward_ = 0;
  // A reward that is shown but never granted is a feature's, and is not in the bag.
  const bool granted = FakerHintType::GetFakerHintType(hint) == FakerHintType::None;
  if (!granted && ShowFeatureReward(hint)) return;
  const DataItem* item = DataItem::Get(hint.Id);
  if (item && item->type == EnumItemType::COIN) {
    // No event goes out for coins yet: their counter hears of them when the flying coins have
    // landed.
    showingCoinReward_ = hint.Num;
  } else {
    EventCenter::Send(EventKeys::EventItemNumChange, hint.Id, BagManager::Instance().GetItemNum(hint.Id),
                      ItemNumChangeReason::Add);
  }
  // A granted reward reaches this point only after its count was announced, so a feature changes
  // how it looks and not whether the counters hear of it.
  if (granted && ShowFeatureReward(hint)) return;
  target_ = &hintDisplay_->SetActive(true);
  hintDisplay_->SetHintShow(hint, kit::kTimes);
}

bool GiftOpenPop::ShowFeatureReward(const Hint& hint) {
  // showingIndex_ is already past the reward in view, so this adds up only what is still to come.
  // For 2, 3 and 4 of one item, the first is shown with later = 3 + 4 = 7.
  int later = 0;
  for (std::size_t i = showingIndex_; i < rewards_.size(); ++i) later += CountOf(hint.Id, rewards_[i]);
  for (const auto& show : shows_) {
    const std::optional<int> coins = show->Show(hint, later);
    // An empty answer passes the reward to the next show; 0 accepts it without coins. A positive
    // answer also turns it into coins: curHint_ is replaced, and that amount makes coins fly at
    // the next tap.
    if (!coins) continue;
    targetShow_ = show.get();
    target_ = &show->View();
    if (*coins > 0) {
      curHint_ = Hint{ItemId::Coin, *coins};
      showingCoinReward_ = *coins;
    }
    return true;
  }
  return false;
}

// Without a feature's show onEnd runs at once. A show has to call it when done, because showing_
// stays set until then and taps are dropped.
void GiftOpenPop::PlayTargetShow(Action onEnd) {
  if (!targetShow_) return onEnd();
  targetShow_->PlayShow(std::move(onEnd));
}

Tween GiftOpenPop::BringOutTarget(Vec2 from, Seconds delay) {
  const Tween show = Tween::Sequence(WhileOpen()).AppendInterval(delay);
  // The pack's display runs its own tween, so an interval of the same length stands in for it
  // here. Either way the sequence lasts the delay plus 0.5 + 0.25 = 0.75 s.
  if (target_ == packedHintDisplay_) {
    show.AppendCallback([this] { packedHintDisplay_->DoShowTween(); }).AppendInterval(kRewardFlyTime);
  } else {
    target_->SetWorldPosition(from).SetAlpha(0);
    const float scale = targetShow_ ? targetShow_->Scale() : 1;
    show.Append(Tween::Move(*target_, kRewardTargetPosition, kRewardFlyTime).SetEase(Ease::OutBack))
        .Join(Tween::Scale(*target_, scale, kRewardFlyTime).From(0.15f).SetEase(Ease::OutBack))
        .Join(Tween::Fade(*target_, 1, 0.1s))
        .InsertCallback(delay + kRewardFlyTime / 2,
                        [this] { kit::Sparkle(*flyContainer_, target_->WorldPosition(), 18, 380); });
  }
  return show.AppendInterval(kAdmireTime);
}

void GiftOpenPop::StartShow() {
  BeginShowAnimation();
  BringOutTarget(box_ ? box_->FirstRewardPosition() : Vec2{}, GiftBox::kLidOffTime + 0.05s)
      .Insert(GiftBox::kLidOffTime, kit::PopIn(*halo_))
      .InsertCallback(GiftBox::kLidOffTime, [this] { kit::Confetti(*flyContainer_); })
      .OnComplete([this] {
        // Looks at all the rewards, not just the first: a single one that leads on keeps the close
        // button hidden for the whole run.
        if (std::ranges::none_of(rewards_, [this](const auto& reward) { return LeadsOn(reward); }))
          kit::PopIn(closeBtn_->SetActive(true));
        PlayTargetShow([this] { EndShowAnimation(/*withTapText=*/true); });
      });
}

void GiftOpenPop::PlayNextRewardShow() {
  BeginShowAnimation();
  // The coins must set off before the next reward is chosen, since ShowRewardsAndPlusIndex
  // overwrites both showingCoinReward_ and target_, from which their amount and starting point are
  // read.
  TryPlyCoinFlyEffect([this] { TryAutoCollect(); });
  if (target_ == packedHintDisplay_) packedHintDisplay_->DoHideTween();
  PlayClip(*target_, "hideHint", [this] {
    ShowRewardsAndPlusIndex();
    if (box_) box_->Open();
    SoundManager::PlaySound(SOUND_NAME::CommonRewardV1);
    BringOutTarget(box_ ? box_->NextRewardPosition() : Vec2{}, 0s).OnComplete([this] {
      PlayTargetShow([this] {
        // The tap text stays hidden when the reward is about to be collected without a tap.
        EndShowAnimation(!(IsShowingLeadOn() && autoCollect_));
        TryAutoCollect();
      });
    });
  });
}

void GiftOpenPop::BeginShowAnimation() {
  showing_ = true;
  // A fade still running would bring the text back after its alpha is set to 0.
  tapTextFade_.Kill();
  tapText_->SetAlpha(0);
}

void GiftOpenPop::EndShowAnimation(bool withTapText) {
  showing_ = false;
  if (withTapText) tapTextFade_ = Tween::Fade(*tapText_, 1, kTapTextShowTime).SetEase(Ease::Linear);
}

void GiftOpenPop::OnTapBtnClicked() {
  if (showing_ || coinFlying_) return;
  RefreshLeftNum();
  // Only a pack's coins fly.
  if (!curHint_ && showingIndex_ > 0 && CountOf(ItemId::Diamond, rewards_[showingIndex_ - 1]) > 0) {
    buttonGroup_->RefreshDiamondBtnText();
    buttonGroup_->DiamondBtn()->Bump();
  }
  if (showingIndex_ < rewards_.size()) return PlayNextRewardShow();

  // Nothing clears showing_ after this last tap, so further taps are dropped while the panel
  // finishes. Flying coins come first and close it on landing; otherwise a reward that leads on is
  // collected, and anything else closes directly.
  BeginShowAnimation();
  if (TryPlyCoinFlyEffect([this] { CloseSelf(); })) return;
  if (!IsShowingLeadOn()) return CloseSelf();
  targetShow_->Collect(*this, [this] { CloseSelf(); });
}

// Returns false, without ever calling onLanded, when there are no coins to fly; the caller then
// has to go on by itself.
bool GiftOpenPop::TryPlyCoinFlyEffect(Action onLanded) {
  if (showingCoinReward_ < 1) return false;
  coinFlying_ = true;
  SoundManager::PlaySound(SOUND_NAME::ComFlyCoins);
  const bool isDiamond = curHint_ && curHint_->Id == ItemId::Diamond;
  ShopBtnBase& counter = isDiamond ? *buttonGroup_->DiamondBtn() : *buttonGroup_->CoinBtn();
  // Both points are taken now and copied into the callback, as target_ may be another display by
  // the time the coins land.
  const Vec2 from = target_->WorldPosition(), to = counter.IconTrans().WorldPosition();
  const auto param = UITools::GetParamFlyEffect(isDiamond ? FlyEffectType::Diamond : FlyEffectType::Coin, kFlyingCoins,
                                                {from, from, to});
  UITools::FlyEffectByGroup(WhileOpen(), *flyContainer_, kCoinFlyTime, param, [=, this, &counter](bool isLast) {
    counter.Bump();
    if (!isLast) return;
    if (isDiamond) EventCenter::Send(EventKeys::EeventUserDiamondChange);
    // Cleared before onLanded, which may lead through TryAutoCollect to OnTapBtnClicked, where a
    // set flag would drop the tap.
    coinFlying_ = false;
    EventCenter::Send(EventKeys::EventAssetsCoinNumChange, BagManager::Instance().GetItemNum(ItemId::Coin));
    kit::Sparkle(*flyContainer_, to, 10, 140);
    onLanded();
  });
  return true;
}

// Packs never lead on, whatever they hold.
bool GiftOpenPop::LeadsOn(const IGiftRewardItem& reward) const {
  const auto* single = std::get_if<GiftSingleRewardItem>(&reward);
  return single && std::ranges::any_of(shows_, [single](const auto& show) { return show->LeadsOn(single->Hint); });
}

bool GiftOpenPop::IsShowingLeadOn() const { return targetShow_ && curHint_ && targetShow_->LeadsOn(*curHint_); }

// Called both when the coins land and when the next reward's show ends. If the other is still
// under way, OnTapBtnClicked drops the call, so the later of the two collects.
void GiftOpenPop::TryAutoCollect() {
  if (autoCollect_ && IsShowingLeadOn()) OnTapBtnClicked();
}

void GiftOpenPop::CloseSelf() {
  // Taps are shut off first, since the panel stays open for closeDelay_.
  DisableUIClick();
  Timer::After(WhileOpen(), closeDelay_, [this] { Close(); });
}
