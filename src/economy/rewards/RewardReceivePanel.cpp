/*
 * Shows rewards on two panels, each of which flies only the coins to its counter when claimed.
 * RewardReceivePanel gets its list either as opening data, for rewards already in the bag, or
 * through Init, for ones that are not; that choice decides what the coin counter shows before and
 * after the flight. CompensationRewardPanel is filled by setters after OnOpen, which wipes the
 * last list, and runs its claim action on the button. In both, held_ keeps granted amounts out of
 * the counters until the flight ends, and coinNum_ carries the coin total from layout to claim.
 */
#include "economy/rewards/RewardReceivePanel.h"

#include "config/ItemId.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "economy/bag/RewardUtil.h"
#include "economy/counters/ShopBtnGroup.h"
#include "economy/rewards/HintDisplay.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "ui/fly/FlyEffects.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(RewardReceivePanel, PanelLayer::Pop, PanelEffect::None);
PANEL_BACK_KEY(RewardReceivePanel, Refused, refusal::kPaid);
PANEL_BACK_KEY(CompensationRewardPanel, Refused, refusal::kPaid);
REGISTER_PANEL(CompensationRewardPanel, PanelLayer::Pop, PanelEffect::Black);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 ribbon{0, 410};
  Vec2 claim{0, -380};
} kPlaces;

constexpr float kRewardsY = 30, kIconSize = 96;
constexpr Vec2 kRewardPitch{150, 160};
/// By the number of rewards, from one; the last goes for any more.
constexpr std::array kRewardScales{4.0f, 1.8f, 1.4f, 1.2f, 1.0f};
constexpr int kFlyCount = 10;
constexpr Seconds kFlyTime = 0.55s, kFlyCoinsSoundDelay = 0.05s, kLingerTime = 0.5s, kRewardInterval = 0.08s;

int BagCoins() { return BagManager::Instance().GetItemNum(ItemId::Coin); }

// Keeps a single listener: setting an action again replaces the former one instead of adding to
// it.
void Replace(Signal<>& signal, OwnerRef owner, Action callback) {
  signal.Clear();
  signal.Add(std::move(owner), std::move(callback));
}

}  // namespace

void RewardReceivePanel::Build() {
  content_ = &Add("content").Stretch();
  kit::Veil(*content_);
  effectBg_ = &kit::Rays(*content_, 1100).At(0, kRewardsY);
  kit::Icon(*content_, "glow", "Kit/glow", 820).SetColor(kit::Gold.top.WithAlpha(0.4f)).At(0, kRewardsY);
  kit::Twinkle(*content_, {600, 460}).At(0, kRewardsY);
  effectContent_ = &content_->Add("effectContent").Sized(640, 560).At(0, kRewardsY);
  rewardContainer_ = &content_->Add("rewards").At(0, kRewardsY);
  ribbon_ = &kit::Ribbon(*content_, "").SetPosition(kPlaces.ribbon);
  btnClaim_ = &kit::Button(
      *content_, "claim", kit::Green, kit::Key("reward_claim"), [this] { OnClaimClick(); }, kit::kLargeButtonSize);
  btnClaim_->SetPosition(kPlaces.claim);
  shopBtnGroup_ = &content_->Add<ShopBtnGroup>("counters");
  shopBtnGroup_->InitBtnGroup("RewardReceivePanel");
  // Stands beside content_ rather than in it, so the fades of content_ leave the sparkles and
  // flying coins alone.
  effectParent_ = &Add("effects");
  AddClips();
}

void RewardReceivePanel::AddClips() {
  AddClip(*this, "open", [this](Tween clip) {
    clip.Append(kit::FadeIn(*content_)).Join(kit::PopIn(*ribbon_));
    Seconds start = 0.12s;
    // The slots are read when the clip is played, so LayOutRewards has to fill them first. Three
    // slots pop in at 0.12, 0.20 and 0.28 s, and the claim button follows at 0.36 s.
    for (Node* slot : rewardContainer_->Children()) {
      clip.Insert(start, kit::PopIn(*slot));
      clip.InsertCallback(start, [this, at = slot->WorldPosition()] { kit::Sparkle(*effectParent_, at); });
      start += kRewardInterval;
    }
    clip.Insert(start, kit::PopIn(*btnClaim_));
  });
  AddClip(*this, "guanbi", [this](Tween clip) { clip.Append(kit::FadeOut(*content_)); });
}

void RewardReceivePanel::OnOpen(const PanelData& data) {
  SetTitleKey("text_your_reward").SetEffectBg(false);
  content_->SetAlpha(0);
  btnClaim_->SetInteractable(false);
  needAddCoin_ = false;
  if (const auto* rewards = data.If<std::vector<Hint>>()) LayOutRewards(*rewards, /*granted=*/true, 0s);
  // Init may still fill the panel in the frame that opens it, so emptiness is judged only in the
  // next.
  Timer::NextFrame(WhileOpen(), [this] {
    if (rewardContainer_->ChildCount() > 0) return;
    Logging::Warn("RewardReceivePanel: there are no rewards to show");
    Close();
  });
}

void RewardReceivePanel::OnClose(const PanelData&) {
  rewardContainer_->DestroyChildren();
  effectContent_->DestroyChildren();
  // Also covers a close that comes before Complete has released them.
  held_.LetGoAll();
  // Taken first, because either may open this panel again.
  Signal<> append = std::exchange(appendCallBack_, {}), closed = std::exchange(onClose_, {});
  EventCenter::Send(EventKeys::EventRewardReceivePanelDisable);
  append();
  closed();
}

void RewardReceivePanel::Init(const std::vector<Hint>& rewards, Seconds delayShowTime,
                              const std::function<void(Node&)>& initCallBack) {
  // The bag doesn't have these coins yet, so Complete adds them to the number shown.
  needAddCoin_ = true;
  LayOutRewards(rewards, /*granted=*/false, delayShowTime);
  if (initCallBack) initCallBack(*effectContent_);
}

void RewardReceivePanel::Init(const std::vector<RewardItem>& rewards, Seconds delayShowTime,
                              const std::function<void(Node&)>& initCallBack) {
  Init(std::vector<Hint>(rewards.begin(), rewards.end()), delayShowTime, initCallBack);
}

void RewardReceivePanel::LayOutRewards(const std::vector<Hint>& rewards, bool granted, Seconds delayShowTime) {
  const std::vector<Hint> merged = RewardUtil::ClassifyRewardsById(rewards);
  // Stops here because the index below takes one from the size, which would wrap around at zero.
  // The container stays as it was, and if that is empty, the check in OnOpen closes the panel.
  if (merged.empty()) return;
  // Two rewards use 1.8 and a pitch of 270 by 288; seven are capped to the fifth entry, 1.0.
  const float scale = kRewardScales[std::min(merged.size(), kRewardScales.size()) - 1];
  const std::vector<Vec2> slots = RewardSlots(static_cast<int>(merged.size()), kRewardPitch * scale);
  rewardContainer_->DestroyChildren();
  held_.LetGoAll();
  coinNum_ = 0;
  for (size_t i = 0; i < merged.size(); ++i) {
    // The open clip pops the slot, while the display inside carries the layout scale, so the two
    // don't overwrite each other.
    auto& display = rewardContainer_->Add("slot").SetPosition(slots[i]).Add<HintDisplay>("reward", kIconSize, true);
    display.SetScale(scale);
    display.SetHintShow(merged[i], kit::kTimes);
    if (merged[i].Id == ItemId::Coin) coinNum_ += merged[i].Num;
    if (granted) held_.Hold(merged[i].Id, merged[i].Num);
  }
  // With 500 coins in the bag and 120 on show, granted rewards start the counter at 380, and ones
  // still to be granted at 500. The floor of zero covers a bag that holds less than the reward.
  shopBtnGroup_->CoinBtn()->ForceSetText(granted ? std::max(BagCoins() - coinNum_, 0) : BagCoins());
  Timer::After(WhileOpen(), delayShowTime,
               [this] { PlayClip(*this, "open", [this] { btnClaim_->SetInteractable(true); }); });
}

RewardReceivePanel& RewardReceivePanel::SetTitleKey(std::string translateId) {
  kit::SetCaption(*ribbon_->Find<Label>("title"), kit::Key(std::move(translateId)));
  return *this;
}

RewardReceivePanel& RewardReceivePanel::SetEffectBg(bool show) {
  effectBg_->SetActive(show);
  return *this;
}

RewardReceivePanel& RewardReceivePanel::SetAppendClickCallBack(OwnerRef owner, Action callback) {
  Replace(appendCallBack_, std::move(owner), std::move(callback));
  return *this;
}

RewardReceivePanel& RewardReceivePanel::SetCloseAction(OwnerRef owner, Action callback) {
  Replace(onClose_, std::move(owner), std::move(callback));
  return *this;
}

void RewardReceivePanel::OnClaimClick() {
  // Off first, so that a second tap can't start another flight.
  btnClaim_->SetInteractable(false);
  kit::PopOut(*btnClaim_);
  if (coinNum_ < 1) return Complete();
  SoundManager::PlaySound(SOUND_NAME::ComFlyCoins, false, kFlyCoinsSoundDelay);
  const Vec2 from = rewardContainer_->WorldPosition(), to = shopBtnGroup_->CoinBtn()->IconTrans().WorldPosition();
  const auto param = UITools::GetParamFlyEffect(FlyEffectType::Coin, kFlyCount, {from, from, to});
  UITools::FlyEffectByGroup(WhileOpen(), *effectParent_, kFlyTime, param, [this](bool isLast) {
    shopBtnGroup_->CoinBtn()->Bump();
    if (isLast) Complete();
  });
}

void RewardReceivePanel::Complete() {
  // Released before the event, so that a counter which refreshes on it counts them in.
  held_.LetGoAll();
  EventCenter::Send(EventKeys::EventAssetsCoinNumChange, BagCoins());
  // Comes after the event, whose listeners may put back the bag's own number. With 500 in the bag
  // and 120 to come, this shows 620.
  if (needAddCoin_) shopBtnGroup_->CoinBtn()->ForceSetText(BagCoins() + coinNum_);
  Timer::After(WhileOpen(), kLingerTime, [this] { PlayClip(*this, "guanbi", [this] { Close(); }); });
}

void CompensationRewardPanel::Build() {
  auto& body = kit::Dialog(*this, "", {.closeButton = false});
  description_ = &kit::Paragraph(body, "");
  rewardContainer_ = &body.Add("rewards");
  btnClaim_ = &kit::Button(body, "claim", kit::Green, kit::Key("reward_claim"), [this] { OnClaimClick(); });
  shopBtnGroup_ = &Add<ShopBtnGroup>("counters");
  shopBtnGroup_->InitBtnGroup("CompensationRewardPanel");
  effectParent_ = &Add("effects");
}

void CompensationRewardPanel::OnOpen(const PanelData&) {
  // A claim action or list set before the opening is lost here, so those setters must follow it.
  onClaim_.Clear();
  SetTitle("text_your_reward").SetDescriptionEnable(true);
  btnClaim_->SetInteractable(true);
  rewards_.clear();
  coinNum_ = 0;
  shopBtnGroup_->RefreshBtnText();
}

void CompensationRewardPanel::OnClaimClick() {
  btnClaim_->SetInteractable(false);
  // Until now they waited in their list, which every counter leaves out; the claim lets them go from there, and the
  // screen's own counters take them over until they land.
  for (const Hint& reward : rewards_) held_.Hold(reward.Id, reward.Num);
  onClaim_.CallAndClear();
  if (coinNum_ < 1) {
    held_.LetGoAll();
    return Close();
  }
  SoundManager::PlaySound(SOUND_NAME::ComFlyCoins, false, kFlyCoinsSoundDelay);
  const Vec2 from = rewardContainer_->WorldPosition(), to = shopBtnGroup_->CoinBtn()->IconTrans().WorldPosition();
  const auto param = UITools::GetParamFlyEffect(FlyEffectType::Coin, kFlyCount, {from, from, to});
  // The counter rises by a share at each landing, and shows the bag's own count at the last.
  const int start = std::max(BagCoins() - coinNum_, 0), step = coinNum_ / kFlyCount;
  // With 500 coins in the bag, 105 of them new, the counter starts at 395 and takes steps of 10 up
  // to 485 at the ninth landing; the last shows 500, which makes up for the 5 lost in the
  // division.
  shopBtnGroup_->CoinBtn()->ForceSetText(start);
  auto landed = std::make_shared<int>(0);
  UITools::FlyEffectByGroup(WhileOpen(), *effectParent_, kFlyTime, param, [this, start, step, landed](bool isLast) {
    ShopBtnBase& counter = *shopBtnGroup_->CoinBtn();
    counter.ForceSetText(isLast ? BagCoins() : start + step * ++*landed);
    counter.Bump();
    if (!isLast) return;
    held_.LetGoAll();
    EventCenter::Send(EventKeys::EventAssetsCoinNumChange, BagCoins());
    Timer::After(WhileOpen(), kLingerTime, [this] { Close(); });
  });
}

CompensationRewardPanel& CompensationRewardPanel::SetTitle(std::string translateId) {
  kit::SetCaption(*Find<Label>("title"), kit::Key(std::move(translateId)));
  return *this;
}

CompensationRewardPanel& CompensationRewardPanel::SetDescription(std::string translateId) {
  kit::SetCaption(*description_, kit::Key(std::move(translateId)));
  return *this;
}

CompensationRewardPanel& CompensationRewardPanel::SetDescriptionEnable(bool show) {
  description_->SetActive(show);
  return *this;
}

CompensationRewardPanel& CompensationRewardPanel::SetRewards(const std::vector<Hint>& rewards) {
  // Displays are kept and reused by index: after three rewards, a list of two leaves the third
  // hidden.
  for (HintDisplay* display : hintDisplays_) display->SetActive(false);
  rewards_.clear();
  if (rewards.empty()) {
    Logging::Warn("CompensationRewardPanel: there are no rewards to show");
    // Closing waits a frame, so that setters chained to the returned reference still run on an
    // open panel.
    Timer::NextFrame(WhileOpen(), [this] { Close(); });
    return *this;
  }
  const float scale = rewards.size() == 1 ? 2 : rewards.size() <= 6 ? 1.2f : 0.9f;
  const std::vector<Vec2> slots = RewardSlots(static_cast<int>(rewards.size()), kRewardPitch * scale);
  // The slots run downwards, so first minus last is the height between the outer row centres, and
  // one pitch more covers their outer halves. Two rows at 1.2 give 192 + 192 = 384.
  rewardContainer_->Sized(0, slots.front().y - slots.back().y + kRewardPitch.y * scale);
  for (size_t i = 0; i < rewards.size(); ++i) {
    if (i == hintDisplays_.size()) hintDisplays_.push_back(&rewardContainer_->Add<HintDisplay>("reward", kIconSize));
    hintDisplays_[i]->SetHintShow(rewards[i]);
    hintDisplays_[i]->SetPosition(slots[i]).SetScale(scale).SetActive(true);
  }
  rewards_ = rewards;
  coinNum_ = 0;
  held_.LetGoAll();
  // The list isn't merged on this panel, so several coin rewards add up here.
  for (const Hint& reward : rewards)
    if (reward.Id == ItemId::Coin) coinNum_ += reward.Num;
  // Granted already, they wait in their list until the claim, and the counters leave them out meanwhile: the
  // counter counts them in on the button, as on the panel of claimed rewards.
  shopBtnGroup_->RefreshBtnText();
  return *this;
}

CompensationRewardPanel& CompensationRewardPanel::SetCloseAction(OwnerRef owner, Action callback) {
  Replace(onClose_, std::move(owner), std::move(callback));
  return *this;
}

// OnClaimClick runs the action before it reads the bag for the counter, so what the action changes
// there shows in the starting number.
CompensationRewardPanel& CompensationRewardPanel::SetClaimAction(OwnerRef owner, Action callback) {
  Replace(onClaim_, std::move(owner), std::move(callback));
  return *this;
}
