/*
 * Stages the opening of a gift in two settings: a panel that draws the gift at the tap, and a node
 * that shows rewards it was given. In the panel, control runs from LoadBox through the landing to
 * the tap, which draws, reports the rewards and then hands over the box. Both settings end by
 * passing the box from the flight to GiftOpenPop, so the same box stays in view throughout.
 */
#include "economy/rewards/BoxFlyPop.h"

#include <utility>

#include "economy/bag/GiftOpenManager.h"
#include "economy/rewards/BoxFlight.h"
#include "economy/rewards/GiftBox.h"
#include "level/complete/GiftOpenPop.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 close{-64, -64}; } kPlaces;

}  // namespace
#include "ui/kit/Kit.h"

REGISTER_PANEL(BoxFlyPop, PanelLayer::Pop, PanelEffect::Black);
PANEL_BACK_KEY(BoxFlyPop, Refused, refusal::kEndsByItself);
PANEL_BACK_KEY(DailyBoxFlyPop, Refused, refusal::kEndsByItself);
REGISTER_PANEL(DailyBoxFlyPop, PanelLayer::Pop, PanelEffect::Black);

void BoxFlyPop::Build() {
  flight_ = &Add<BoxFlight>("flight");
  flight_->OpenButton().OnClick.Add(this, [this] { OnOpenClicked(); });
  closeBtn_ = &kit::CloseButton(*this, [this] { Close(); }).SetAnchor(Align::TopRight).SetPosition(kPlaces.close);
  AddClip(*this, "show", [this](Tween clip) { clip.Append(kit::PopIn(*closeBtn_)); });
}

void BoxFlyPop::OnEnable() {
  // Showing the panel again allows one new tap and brings back the close button that the hand-over
  // hides.
  canClick_ = true;
  closeBtn_->SetActive(true);
}

void BoxFlyPop::LoadBox(OwnerRef owner, const GiftBox* box, int giftId, GiftCollect onGiftCollect,
                        RewardsShown onRewardsShown) {
  if (!box || giftId == -1) return;
  curGiftId_ = giftId;
  // Emptied first, so that a second load does not also call the listeners of the one before.
  onGiftCollect_.Clear();
  onRewardsShown_.Clear();
  // Has to precede the other Add, which moves `owner` away.
  if (onRewardsShown) onRewardsShown_.Add(owner, std::move(onRewardsShown));
  onGiftCollect_.Add(std::move(owner), std::move(onGiftCollect));
  flight_->Load(*box);
  flight_->Box()->Play(GiftBox::kReady);
  PlayClip(*flight_, "beforeReadyClaim", [this] { flight_->Fly([this] { OnLanded(); }); });
}

void BoxFlyPop::OnLanded() {
  // The button is there from the landing on, but takes no tap until the box has rested.
  flight_->OpenButton().SetInteractable(false).SetActive(true);
  PlayClip(*flight_, "toClaim");
  flight_->AfterRest([this] {
    flight_->PlayJumpSoundLoop();
    particleSound_ = SoundManager::PlaySound(SOUND_NAME::ButterFlyBoxClaimParticle, /*isLoop=*/true);
    flight_->OpenButton().SetInteractable(true);
  });
}

void BoxFlyPop::OnOpenClicked() {
  // Lets one tap through per showing; another would draw the gift again.
  if (!std::exchange(canClick_, false)) return;
  flight_->OpenButton().SetActive(false);
  // A failed draw turns into an empty list. The collector still hears of it, and TryShowRewardsPop
  // then reports false.
  const auto rewards = GiftOpenManager::Instance().OpenGift(curGiftId_).value_or(std::vector<Hint>{});
  // Reported before the box moves, so that collecting does not depend on the animation reaching
  // its end.
  onGiftCollect_(rewards);
  TryShowRewardsPop(rewards);
  SoundManager::PlaySound(SOUND_NAME::WeekendBoxOpenClick);
  flight_->StopJumpSound();
}

void BoxFlyPop::TryShowRewardsPop(const std::vector<Hint>& rewards) {
  if (rewards.empty() || !flight_->Box()) return onRewardsShown_.CallAndClear(false);
  particleSound_.Stop();
  // Granted by now, perhaps silently: it takes the next pop-up to bring the counters up to date.
  closeBtn_->SetActive(false);
  const auto handOver = [this, rewards] {
    GiftBox* box = flight_->Box();
    // Moved to a local, so the listeners can still be told after Close, whatever the member holds
    // by then.
    Signal<bool> told = std::exchange(onRewardsShown_, {});
    // Out of this panel first, which clears its stage as it closes.
    if (box) box->SetParent(UI().UIRoot(), /*keepWorldPose=*/true);
    Close();
    auto* pop = UI().ShowPanel<GiftOpenPop>();
    // Comes before the early return, so that listeners also hear when the pop-up did not come up.
    told.CallAndClear(pop != nullptr);
    if (!pop) return;
    pop->SetGift(box);
    pop->SetRewards(rewards);
  };
  flight_->MoveDown([this, handOver] { Timer::After(WhileOpen(), 0.03s, handOver); });
}

void OpenGiftEffect::Build() {
  Stretch();
  blackMask_ = &kit::Veil(*this);
  // Stays hidden and serves as a pattern: Load copies its wrapping, size and place, so each Play
  // can start from it again.
  giftTemplate_ = &Add<GiftBox>("template", 110.0f, "Kit/gift_purple");
  giftTemplate_->SetActive(false);
  flight_ = &Add<BoxFlight>("flight");
  flight_->OpenButton().OnClick.Add(this, [this] {
    // Hidden at once, so that a second tap cannot start another move down.
    flight_->OpenButton().SetActive(false);
    flight_->MoveDown([this] { ShowRewards(); });
  });
}

void OpenGiftEffect::Play(OwnerRef owner, std::vector<Hint> rewards, Action onComplete) {
  rewards_ = std::move(rewards);
  // A listener left from an earlier Play is dropped without being called.
  onComplete_.Clear();
  onComplete_.Add(std::move(owner), std::move(onComplete));
  // Over all of its screen, the blocker that the screen raises while it shows a prize too: the box waits for a tap.
  BringToFront();
  kit::FadeIn(blackMask_->SetActive(true));
  flight_->Load(*giftTemplate_);
  flight_->Fly([this] {
    PlayClip(*flight_, "toClaim");
    flight_->AfterRest([this] {
      BringToFront();
      flight_->OpenButton().SetActive(true);
    });
  });
}

void OpenGiftEffect::ShowRewards() {
  // Opened without a backdrop of its own, because `blackMask_` stays up until the close action
  // hides it.
  auto* pop = UI().ShowPanel<GiftOpenPop>({}, PanelSetting{PanelLayer::Pop, PanelEffect::None});
  pop->SetGift(flight_->Box());
  pop->SetRewards(rewards_);
  const auto finish = [this] {
    blackMask_->SetActive(false);
    onComplete_.CallAndClear();
  };
  pop->SetCloseAction(this, finish, 0.5s);
}
