#include "home/effects/FlyHomeEffects.h"

#include "activities/core/NewActivityManager.h"
#include "activities/footprints/FootPrintDataManager.h"
#include "activities/race/DailyRankActivityManager.h"
#include "core/EventKeys.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "home/HomePage.h"
#include "home/main/HomePageMain.h"
#include "home/top/UserHeader.h"
#include "puzzle/play/GamePlayHelp.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "save/DPlayData.h"
#include "ui/effects/HomeEffectManager.h"
#include "ui/kit/Kit.h"
#include "ui/loading/CloudTransitionPop.h"

namespace {

constexpr Seconds kCreateDelay = 0.2s, kHoverTime = 0.1s, kPathTime = 0.55s;
/// The home screen mostly opens under clouds, which must part first.
constexpr Seconds kCreateDelayUnderClouds = 0.7s;
constexpr float kTokenSize = 120, kLandingScale = 0.55f;
constexpr Vec2 kStart{0, 100};
/// How far to the side the path swings out.
constexpr float kSwing = 140;

class FlyCrownHomeEffect : public FlyHomeEffect {
 public:
  FlyCrownHomeEffect() : FlyHomeEffect(HomeEffectId::Crown) {}

  bool IsValid() override {
    return FlyHomeEffect::IsValid() && GamePlayHelp::GetGameWinRewardByType(GameWinRwardType::Crown);
  }

 private:
  void OnReady() override {
    const int won = FootPrintDataManager::Instance().GetCrownCount(DPlayData::Instance().TopLevel() - 1);
    EventCenter::Send(EventKeys::EventRefreshCrown, BagManager::Instance().GetItemNum(ItemId::Crown) - won);
  }
  void BuildToken(Node& token) override { kit::Icon(token, "icon", "Kit/crown", kTokenSize); }
  Node* Target() override { return UserHeader::IconTrans(); }
  void ShowCurrentValue() override {
    EventCenter::Send(EventKeys::EventRefreshCrown);
    EventCenter::Send(UserHeaderEvent::OnFeedback);
  }
};

/// The home page's entry of that name, which an effect flies to.
Node* HomeEntry(Node& effect, std::string_view name) {
  auto* main = effect.GetInParents<HomePage>()->GetHomePageItem<HomePageMain>(HomePageType::Main);
  return main ? main->FindEntry(name) : nullptr;
}

/// A token landing on an entry: a sparkle where it lands, then it pops and the entry jolts.
void AddEntryArrival(Node& effect, Tween flight, Node& token, Node& target) {
  flight
      .AppendCallback([&effect, &token] {
        SoundManager::PlaySound(SOUND_NAME::AirShipCoinPrepare);
        kit::Sparkle(effect, token.WorldPosition(), 10, 160);
      })
      .Append(kit::PopOut(token))
      .Join(Tween::Punch(target, 0.15f, 0.3s));
}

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

  void BuildToken(Node& token) override {
    kit::Icon(token, "icon", flight_.icon, kTokenSize * 0.8f);
    kit::Text(token, "score", fmt::format("+{0}", count_), kit::Headline(56)).At(72, -24);
    SoundManager::PlaySound(SOUND_NAME::CommonFlyProgress);
  }

  Node* Target() override { return HomeEntry(*this, flight_.entry); }

  void AddArrival(Tween flight, Node& token, Node& target) override { AddEntryArrival(*this, flight, token, target); }

  void ShowCurrentValue() override {
    if (Node* target = Target()) target->SetScale(1);
    if (flight_.refreshEvent) EventCenter::Send(*flight_.refreshEvent);
  }

  const ScoreFlight& flight_;
  int count_ = 0;
};

/// The race value that the last levels won, flying to the daily race's entry.
class FlyDailyRankHomeEffect : public FlyHomeEffect {
 public:
  FlyDailyRankHomeEffect() : FlyHomeEffect(HomeEffectId::DailyRank) {}

  bool IsValid() override {
    const auto* record = Record();
    return FlyHomeEffect::IsValid() && record && record->WaitShowValue > 0 && Target();
  }

 private:
  static DailyRankActivityManager::DailyRankData* Record() {
    const auto* race = NewActivityManager::Instance().GetActivityManagerByType<DailyRankActivityManager>(
        NewActivityType::TYPE_DAILY_RANK);
    return race ? race->CurDailyRankData() : nullptr;
  }

  void BuildToken(Node& token) override {
    auto* record = Record();
    const int count = record ? record->PopWaitShowValue() : 0;
    std::string icon;
    try {
      if (record) icon = GameDynamicRes::GetRankIconPath(record->Kind, true);
    } catch (const std::invalid_argument& error) {
      Logging::Error(error.what());
    }
    kit::Icon(token, "icon", icon, kTokenSize * 0.8f);
    kit::Text(token, "score", fmt::format("+{0}", count), kit::Headline(56)).At(72, -24);
    SoundManager::PlaySound(SOUND_NAME::CommonFlyProgress);
  }

  Node* Target() override { return HomeEntry(*this, "daily_rank"); }

  void AddArrival(Tween flight, Node& token, Node& target) override { AddEntryArrival(*this, flight, token, target); }

  void ShowCurrentValue() override {
    if (Node* target = Target()) target->SetScale(1);
  }
};

}  // namespace

void FlyHomeEffect::OnPlay() {
  const Seconds delay = UI().IsPanelShow<CloudTransitionPop>() ? kCreateDelayUnderClouds : kCreateDelay;
  createPathTimer_ = Timer::After(this, delay, [this] { Launch(); });
}

void FlyHomeEffect::Launch() {
  Node* target = Target();
  if (!target) {
    HomeEffectManager::Log("effectId={0} has nowhere to fly", EffectId());
    return Finish(/*forceFinish=*/false);
  }
  Node& token = Add("token").SetPosition(kStart);
  cloneObj_ = &token;
  kit::Icon(token, "glow", "Kit/glow", kTokenSize * 2).SetColor(kit::Gold.top);
  BuildToken(token);

  const Vec2 from = token.WorldPosition(), to = target->WorldPosition();
  const Vec2 bend{from.x + (to.x < from.x ? kSwing : -kSwing), (from.y + to.y) / 2};
  pathTween_ = Tween::Sequence(this)
                   .Append(kit::PopIn(token))
                   .AppendInterval(kHoverTime)
                   .Append(Tween::Path(token, {bend, to}, kPathTime).SetEase(Ease::InOutSine))
                   .Join(Tween::Scale(token, kLandingScale, kPathTime).SetEase(Ease::InQuad));
  AddArrival(pathTween_, token, *target);
  pathTween_.OnComplete([this] { Finish(/*forceFinish=*/false); });
}

void FlyHomeEffect::OnFinish(bool) {
  createPathTimer_.Cancel();
  pathTween_.Kill();
  if (cloneObj_) cloneObj_->Destroy();
  ShowCurrentValue();
}

void AddFlyHomeEffects(HomeEffectManager& manager) {
  manager.AddEffect(manager.Add<FlyCrownHomeEffect>("crown_flight"));
  for (const ScoreFlight& flight : kScoreFlights) {
    manager.AddEffect(manager.Add<FlyScoreHomeEffect>("score_flight", flight));
  }
  manager.AddEffect(manager.Add<FlyDailyRankHomeEffect>("race_flight"));
}
