/*
 * Adds the flights that carry crowns and activity scores won in a level to their places on the
 * home screen. An effect is valid while its reward exists. OnReady prepares the display,
 * BuildToken and Target supply what flies and where to, and ShowCurrentValue settles the display
 * on the present value.
 */
#include "home/effects/FlyHomeEffects.h"

#include "activities/core/ActivityFeature.h"
#include "core/EventKeys.h"
#include "economy/bag/BagManager.h"
#include "home/top/UserHeader.h"
#include "puzzle/play/GamePlayHelp.h"
#include "resources/sound/SoundManager.h"
#include "ui/effects/HomeEffectManager.h"
#include "ui/kit/Kit.h"

namespace {

class FlyCrownHomeEffect : public FlyHomeEffect {
 public:
  FlyCrownHomeEffect() : FlyHomeEffect(HomeEffectId::Crown) {}

  bool IsValid() override {
    return FlyHomeEffect::IsValid() && GamePlayHelp::GetGameWinRewardByType(GameWinRwardType::Crown);
  }

 private:
  void OnReady() override {
    const auto crowns = GamePlayHelp::GetGameWinRewardByType(GameWinRwardType::Crown);
    const int won = crowns ? crowns->RewardCount : 0;
    // The winnings are taken off the bag's count to give the display its starting number: 12 owned
    // with 3 won shows 9. ShowCurrentValue later sends the same event without a number.
    EventCenter::Send(EventKeys::EventRefreshCrown, BagManager::Instance().GetItemNum(ItemId::Crown) - won);
  }
  void BuildToken(Node& token) override { kit::Icon(token, "icon", "Kit/crown", kTokenSize); }
  Node* Target() override { return UserHeader::IconTrans(); }
  void ShowCurrentValue() override {
    EventCenter::Send(EventKeys::EventRefreshCrown);
    EventCenter::Send(UserHeaderEvent::OnFeedback);
  }
};

class FlyScoreHomeEffect : public FlyHomeEffect {
 public:
  // The base is initialised before flight_, so EffectId is read before the flight is moved from.
  explicit FlyScoreHomeEffect(HomeScoreFlight flight) : FlyHomeEffect(flight.EffectId), flight_(std::move(flight)) {}

  bool IsValid() override {
    return FlyHomeEffect::IsValid() && GamePlayHelp::GetGameWinRewardByType(flight_.Reward) && Target();
  }

 private:
  void OnReady() override {
    // The reward is not checked for null, so IsValid must have held first. BuildToken uses count_,
    // so this also has to run before it.
    count_ = GamePlayHelp::GetGameWinRewardByType(flight_.Reward)->RewardCount;
    if (flight_.RefreshEvent) EventCenter::Send(*flight_.RefreshEvent, GamePlayHelp::IsNewLevelGroup());
  }

  void BuildToken(Node& token) override { BuildScoreToken(token, flight_.Icon, count_); }

  Node* Target() override { return Entry(flight_.Entry); }

  void AddArrival(Tween flight, Node& token, Node& target) override { AddEntryArrival(flight, token, target); }

  void ShowCurrentValue() override {
    // The entry is looked up again, as it may be gone by now. Its scale returns to 1 in case the
    // arrival left it changed.
    if (Node* target = Target()) target->SetScale(1);
    if (flight_.RefreshEvent) EventCenter::Send(*flight_.RefreshEvent);
  }

  const HomeScoreFlight flight_;
  int count_ = 0;
};

}  // namespace

void AddFlyHomeEffects(HomeEffectManager& manager) {
  manager.AddEffect(manager.Add<FlyCrownHomeEffect>("crown_flight"));
  // A feature without a HomeScore adds nothing: with two scoring features this loop adds two
  // effects beside the crowns.
  for (const ActivityFeature* feature : ActivityFeature::All())
    if (feature->HomeScore) manager.AddEffect(manager.Add<FlyScoreHomeEffect>("score_flight", *feature->HomeScore));
}
