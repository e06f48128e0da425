/*
 * Flies the daily race value won in recent levels to the race's entry on the home page. The effect
 * is valid only while a daily record holds a waiting value and the entry can be found; building
 * the token then takes that value out of the record.
 */
#include "activities/race/RankHomeEffect.h"

#include <stdexcept>

#include "activities/core/NewActivityManager.h"
#include "activities/race/DailyRankActivityManager.h"
#include "activities/race/RaceIds.h"
#include "core/Logging.h"
#include "resources/GameDynamicRes.h"
#include "ui/effects/FlyHomeEffect.h"
#include "ui/effects/HomeEffectManager.h"

namespace {

class FlyDailyRankHomeEffect : public FlyHomeEffect {
 public:
  FlyDailyRankHomeEffect() : FlyHomeEffect(HomeEffectId::DailyRank) {}

  bool IsValid() override {
    const auto* record = Record();
    return FlyHomeEffect::IsValid() && record && record->WaitShowValue > 0 && Target();
  }

 private:
  static DailyRankActivityManager::DailyRankData* Record() {
    // The record is looked up on each call and may be null, with no manager or no current race, so
    // callers check it.
    const auto* race = NewActivityManager::Instance().GetActivityManagerByType<DailyRankActivityManager>(
        NewActivityType::TYPE_DAILY_RANK);
    return race ? race->CurDailyRankData() : nullptr;
  }

  void BuildToken(Node& token) override {
    auto* record = Record();
    const int count = record ? record->PopWaitShowValue() : 0;
    std::string icon;
    // A kind without an icon must not stop the flight: the error is logged and the token is built
    // with an empty path and the same count.
    try {
      if (record) icon = GameDynamicRes::GetRankIconPath(record->Kind, true);
    } catch (const std::invalid_argument& error) {
      Logging::Error(error.what());
    }
    BuildScoreToken(token, icon, count);
  }

  // This is the name under which the daily race registers its home entry; the two must change
  // together.
  Node* Target() override { return Entry("daily_rank"); }

  void AddArrival(Tween flight, Node& token, Node& target) override { AddEntryArrival(flight, token, target); }

  void ShowCurrentValue() override {
    if (Node* target = Target()) target->SetScale(1);
  }
};

}  // namespace

void RankHomeEffect::Add(HomeEffectManager& effects) {
  effects.AddEffect(effects.Add<FlyDailyRankHomeEffect>("race_flight"));
}
