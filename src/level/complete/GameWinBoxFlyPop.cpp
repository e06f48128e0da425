/*
 * Chains callbacks around one BoxFlight: the ready clip leads to the flight, the landing to the
 * open button, and the tap to the move down and HandOver. OnOpen clears the tap flag, and
 * PrepareFlyBox starts the chain.
 */
#include "level/complete/GameWinBoxFlyPop.h"

#include "economy/rewards/BoxFlight.h"
#include "level/complete/GiftOpenPop.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(GameWinBoxFlyPop, PanelLayer::Top);
PANEL_BACK_KEY(GameWinBoxFlyPop, Refused, refusal::kEndsByItself);

void GameWinBoxFlyPop::Build() {
  veil_ = &kit::Veil(*this);
  flight_ = &Add<BoxFlight>("flight");
  flight_->OpenButton().OnClick.Add(this, [this] { OnOpenClicked(); });
}

void GameWinBoxFlyPop::OnOpen(const PanelData&) {
  clickedOpen_ = false;
  Tween::Fade(*veil_, 1, 0.5s).From(0);
}

void GameWinBoxFlyPop::PrepareFlyBox(const GiftBox& showBox, std::vector<IGiftRewardItem> rewards) {
  rewards_ = std::move(rewards);
  flight_->Load(showBox);
  PlayClip(*flight_, "beforeReadyClaim", [this] { flight_->Fly([this] { OnLanded(); }); });
}

void GameWinBoxFlyPop::OnLanded() {
  PlayClip(*flight_, "toClaim", [this] { flight_->OpenButton().SetActive(true); });
  flight_->AfterRest([this] {
    flight_->PlayJumpSoundLoop();
    flight_->OpenButton().SetActive(true);
  });
}

void GameWinBoxFlyPop::OnOpenClicked() {
  // The exchange yields false for the first tap alone; later ones stop here.
  if (std::exchange(clickedOpen_, true)) return;
  flight_->StopJumpSound();
  flight_->MoveDown([this] { HandOver(); });
}

void GameWinBoxFlyPop::HandOver() {
  auto* pop = UI().ShowPanel<GiftOpenPop>({}, PanelSetting{PanelLayer::Pop, PanelEffect::None});
  // One veil takes the other's place within the frame.
  pop->ShowVeil();
  veil_->SetAlpha(0);
  // The gift goes in before the rewards, because SetRewards starts the show at once and takes the
  // first reward's starting point from the box.
  pop->SetGift(flight_->Box());
  pop->SetAutoCollect();
  pop->SetRewards(std::exchange(rewards_, {}));
  Timer::After(WhileOpen(), 0.03s, [this] { Close(); });
}
