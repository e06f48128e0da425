#include "home/effects/FlyHomeEffects.h"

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
    EventCenter::Send(EventKeys::EventRefreshCrown, BagManager::Instance().GetItemNum(ItemId::Crown) - won);
  }
  void BuildToken(Node& token) override { kit::Icon(token, "icon", "Kit/crown", kTokenSize); }
  Node* Target() override { return UserHeader::IconTrans(); }
  void ShowCurrentValue() override {
    EventCenter::Send(EventKeys::EventRefreshCrown);
    EventCenter::Send(UserHeaderEvent::OnFeedback);
  }
};

/// A "+N" that flies to an entry of the main page.
struct ScoreFlight {
  int id;
  GameWinRwardType reward;
  /// The entry's node name.
  const char* entry;
  const char* icon;
  /// With the new-group flag it puts the entry back; without data it lets it catch up.
  std::optional<EventKeys> refreshEvent;
};

constexpr ScoreFlight kScoreFlights[] = {
    {HomeEffectId::FootPrint, GameWinRwardType::FootPrintProgress, "footprint", "UIImage/home/fly_footprint",
     EventKeys::EventRefreshFootPrint},
    {HomeEffectId::DailyGoals, GameWinRwardType::DailyGoalsProgress, "daily_goals", "Kit/star",
     EventKeys::EventRefreshDailyTopLevel},
    {HomeEffectId::AirShip, GameWinRwardType::AirShipProgress, "airship", "Kit/star",
     EventKeys::EventRefreshHomeMainAirShip},
    // Its count is the pass's points per level.
    {HomeEffectId::TravelPass, GameWinRwardType::TravelPassScore, "travel_pass", "Kit/star"},
};

class FlyScoreHomeEffect : public FlyHomeEffect {
 public:
  explicit FlyScoreHomeEffect(const ScoreFlight& flight) : FlyHomeEffect(flight.id), flight_(flight) {}

  bool IsValid() override {
    return FlyHomeEffect::IsValid() && GamePlayHelp::GetGameWinRewardByType(flight_.reward) && Target();
  }

 private:
  void OnReady() override {
    count_ = GamePlayHelp::GetGameWinRewardByType(flight_.reward)->RewardCount;
    if (flight_.refreshEvent) EventCenter::Send(*flight_.refreshEvent, GamePlayHelp::IsNewLevelGroup());
  }

  void BuildToken(Node& token) override { BuildScoreToken(token, flight_.icon, count_); }

  Node* Target() override { return Entry(flight_.entry); }

  void AddArrival(Tween flight, Node& token, Node& target) override { AddEntryArrival(flight, token, target); }

  void ShowCurrentValue() override {
    if (Node* target = Target()) target->SetScale(1);
    if (flight_.refreshEvent) EventCenter::Send(*flight_.refreshEvent);
  }

  const ScoreFlight& flight_;
  int count_ = 0;
};

}  // namespace

void AddFlyHomeEffects(HomeEffectManager& manager) {
  manager.AddEffect(manager.Add<FlyCrownHomeEffect>("crown_flight"));
  for (const ScoreFlight& flight : kScoreFlights) {
    manager.AddEffect(manager.Add<FlyScoreHomeEffect>("score_flight", flight));
  }
}
