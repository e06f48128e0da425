#include "activities/race/RankLevelScreen.h"

#include <array>
#include <deque>

#include "activities/race/DailyRankActivityManager.h"
#include "activities/race/RankMainValue.h"
#include "activities/race/RankViews.h"
#include "activities/race/WeekendRankActivityManager.h"
#include "activities/race/WeekendRankPanel.h"
#include "economy/counters/ShopBtnGroup.h"
#include "level/screen/ComboEffect.h"
#include "level/screen/MainPlayGround.h"
#include "level/screen/MainPlayGroundMenu.h"
#include "level/wheel/SpeltDisplay.h"
#include "profile/profile/PersonalInformationManager.h"
#include "ui/kit/Parts.h"

namespace {

constexpr std::string_view kValueName = "rank_value", kGainName = "rank_main_value";
/// Where the value in the combo badge stands, below the count. The value in the bar takes the diamond counter's place.
constexpr struct { Vec2 inCombo{0, -58}; } kPlaces;

/// The player's value has grown in either race.
std::array<EventId, 2> GainEvents() {
  return {DailyRankEvent::OnSelfRankValueAdd, WeekendRankEvent::OnSelfRankValueAdd};
}

/// The gain of an event that carries the values before and after it.
std::optional<std::pair<int, int>> Change(const EventObj& event) {
  const int* before = event.Param1.If<int>();
  const int* after = event.Param2.If<int>();
  if (!before || !after) return std::nullopt;
  return std::pair{*before, *after};
}

/// The kind of the race to show, the daily first, and the player's value in it; none without a race on.
template <class Race>
std::optional<std::pair<RankEnum, int>> Running(const Race* race) {
  if (!race || !race->HasRunningRank() || race->IsRankFinish()) return std::nullopt;
  return std::pair{race->RunningKind(), race->GetRoleRankValue(PersonalInformationManager::Instance().GetUserId())};
}

std::optional<std::pair<RankEnum, int>> Shown() {
  if (auto daily = Running(DailyRank())) return daily;
  return Running(WeekendRank());
}

/// The race's gains in the combo badge, each shown with the next word.
class ComboRankNews : public ComboNews {
 public:
  bool HasNews() const override { return !gains_.empty() && GetNode().IsActive(); }

  void ShowNews(bool news) override {
    auto& value = static_cast<RankValue&>(GetNode());
    if (news) {
      value.SetRankValueText(kit::Times(gains_.front()));
      gains_.pop_front();
    }
    value.Value().SetActive(news);
  }

 private:
  void OnEnable() override {
    gains_.clear();
    for (const EventId key : GainEvents()) {
      EventCenter::AddListener(key, WhileEnabled(), [this](const EventObj& event) {
        const auto change = Change(event);
        if (change && change->second - change->first > 0) gains_.push_back(change->second - change->first);
      });
    }
  }

  std::deque<int> gains_;
};

void Build(MainPlayGround& screen) {
  auto& value = screen.MenuNode().Add<RankValue>(std::string(kValueName), 52, 36);
  // In the diamond counter's place, which the bar alone decides: the counters' group lies over the whole bar.
  if (const ShopBtnBase* diamonds = screen.MenuNode().GetShopBtnGroup().DiamondBtn())
    value.SetAnchors(diamonds->AnchorMin(), diamonds->AnchorMax())
        .SetPivot(diamonds->Pivot())
        .SetPosition(diamonds->Position());
  auto& inCombo = screen.Combo().Add<RankValue>(std::string(kValueName), 34, 26);
  inCombo.SetPosition(kPlaces.inCombo);
  inCombo.SetActive(false);
  inCombo.AddComponent<ComboRankNews>();
  screen.GetSpeltDisplay().Add<RankMainValue>(std::string(kGainName)).SetFlyTarget(&value.Icon());
}

void Show(MainPlayGround& screen) {
  auto* value = screen.MenuNode().Find<RankValue>(kValueName);
  auto* inCombo = screen.Combo().Find<RankValue>(kValueName);
  auto* gain = screen.GetSpeltDisplay().Find<RankMainValue>(kGainName);
  if (!value || !inCombo || !gain) return;
  const auto shown = Shown();
  value->SetActive(shown.has_value());
  inCombo->SetActive(shown.has_value());
  if (ShopBtnBase* diamonds = screen.MenuNode().GetShopBtnGroup().DiamondBtn()) diamonds->SetActive(!shown);
  if (shown) {
    value->SetUp(shown->first, shown->second);
    inCombo->SetUp(shown->first, shown->second);
    gain->SetUp(shown->first);
  }
  for (const EventId key : GainEvents()) {
    EventCenter::AddListener(key, screen.WhileEnabled(), [value, gain](const EventObj& event) {
      const auto change = Change(event);
      if (!change || !value->IsActive()) return;
      value->DoRankValueChange(change->first, change->second);
      gain->DoRankValueChange(change->first, change->second);
    });
  }
}

}  // namespace

LevelScreenHooks RankLevelScreen() { return {.Build = Build, .Show = Show}; }
