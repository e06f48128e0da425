/*
 * Turns the eCPMs of shown ads into a level per format, and keeps that level and the pool of
 * recent eCPMs in the saved waterfall data. A new eCPM goes through InsertAndGetUserLevel, which
 * pools it, derives a level from the pool and the player's floors, then reports and stores the
 * result. A long absence takes another path: AutoAdjustLevel raises the stored level, and
 * CheckFirstAdAfterAdjustLevel grades the next result against the level from before. Lengths,
 * steps and tables come from the remote configuration, so values are clamped where they are used.
 */
#include "ads/waterfall/WaterfallUserLevelLogic.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

#include "ads/waterfall/DWaterfallData.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "platform/Text.h"
#include "save/DAds.h"
#include "save/DUser.h"
#include "services/analytics/Logger.h"
#include "services/device/NativeCaller.h"

namespace {

constexpr int LowestUserLevel = 0;
/// How long a pool may get whose remote length is 0.
constexpr int kUnusedPoolLimit = 100;
constexpr int64_t kSecondsPerHour = 3600;

const QvConfigManager& Qv() { return QvConfigManager::Instance(); }
DWaterfallData& Saved() { return DWaterfallData::Instance(); }

// Levels count from 0, so 5 levels give 4. The lower bound keeps the range valid for the clamps
// below when the remote number is 0.
int QvUserLevelMax() { return std::max(Qv().GetTopicWaterfallGlobalNum() - 1, LowestUserLevel); }

int GetEcpmPoolCount(AdType type) {
  return type == AdType::Reward ? Qv().GetTopicWaterfallRewardPoolCount() : Qv().GetTopicWaterfallIntersPoolCount();
}

int GetCheckCount(AdType type) {
  return type == AdType::Reward ? Qv().GetTopicWaterfallRewardPoolCheck() : Qv().GetTopicWaterfallIntersPoolCheck();
}

// The newest eCPM is at the back. With 5 entries and a count of 3, the first 2 go.
void KeepNewest(std::vector<float>& pool, int count) {
  if (std::ssize(pool) > count) pool.erase(pool.begin(), pool.end() - count);
}

void LogChangeToES(int oldLevel, int newLevel, AdType type, float ecpm) {
  const char* direction = newLevel > oldLevel ? "up" : "down";
  Analysis::Logger::Log("base_change_range", {{"base_type", newLevel == oldLevel ? "nochange" : direction},
                                              {"base_num", newLevel - oldLevel},
                                              {"ad_type", type == AdType::Reward ? "reward" : "interstitial"},
                                              {"base_range", fmt::format("{0}_{1}", oldLevel, newLevel)},
                                              {"user_ecpm", ecpm}});
}

/// `steps` holds rising thresholds, in multiples of `unit`, each followed by its add. A value takes the add of the
/// first threshold that is not below it; one of 0, or above them all, takes the last add.
int LookUpStep(const std::vector<int>& steps, int64_t value, int64_t unit = 1) {
  // With steps {24, 1, 72, 2} and hours as the unit, 48 hours is above 24 but not above 72, so the
  // add is 2; 10 hours gives 1. An empty list gives 0, and a last threshold without an add is
  // ignored.
  int64_t previous = 0;
  int add = 0;
  for (size_t i = 0; i + 1 < steps.size(); i += 2) {
    const int64_t threshold = steps[i] * unit;
    add = steps[i + 1];
    if (previous < value && value <= threshold) break;
    previous = threshold;
  }
  return add;
}

}  // namespace

void WaterfallUserLevelLogic::InitData() {
  for (const AdType type : {AdType::Reward, AdType::Interstitial}) {
    // Applies at every start until an eCPM has been pooled. A pool emptied by an A grade counts as
    // no history too.
    if (Saved().EcpmPool(type).empty()) Saved().SetLastUserLevel(type, QvUserLevelMax());
  }
}

int WaterfallUserLevelLogic::GetUserLevelByAdType(AdType type) const {
  if (!HasWaterfall(type)) return LowestUserLevel;
  // The remote number of levels may have shrunk since the level was stored: a stored 7 reads as 4
  // when there are 5 levels. The stored value itself stays.
  return std::clamp(Saved().LastUserLevel(type), LowestUserLevel, QvUserLevelMax());
}

int WaterfallUserLevelLogic::GetUserLevelByEcpm(float ecpm, AdType type) {
  if (!HasWaterfall(type)) return LowestUserLevel;
  const std::vector<float> floors = GetFloorList(type);
  // Searches from the top. With floors {0, 5, 10, 20} an eCPM of 12 misses 20 and reaches 10,
  // which is level 2. The floor of level 0 is not checked, so an eCPM below every floor, or an
  // empty floor list, gives level 0.
  for (int level = std::min(static_cast<int>(floors.size()) - 1, QvUserLevelMax()); level > LowestUserLevel; --level) {
    if (floors[level] <= ecpm) return level;
  }
  return LowestUserLevel;
}

std::vector<float> WaterfallUserLevelLogic::GetFloorList(AdType type) {
  // Once saved, the floors hold for this player: a later change of country or of the remote table
  // does not reach them.
  if (auto fixed = Saved().EcpmFloorList(type); !fixed.empty()) return fixed;

  const std::string tier = GetCountryTire();
  const auto table = type == AdType::Reward ? Qv().GetTopicWaterfallRewardFloor() : Qv().GetTopicWaterfallIntersFloor();
  if (!table || !table->contains(tier)) return {};
  // A player of no tier may yet be given one.
  if (tier != AdTopics::TopicWaterfallCountryDefaultTire) Saved().SetEcpmFloorList(type, table->at(tier));
  return table->at(tier);
}

std::string WaterfallUserLevelLogic::GetCountryTire() {
  const std::string country = DUser::GMCountryCode.value_or(NativeCaller::GetLocalCountry());
  const auto isOurs = [&](const std::string& code) { return Text::EqualsIgnoreCase(code, country); };
  int position = 0;
  // The first tier that lists the country wins, so the order of the tiers matters if a country is
  // in two of them.
  for (const auto& [tier, countries] : Qv().GetTopicWaterfallCountry().value_or(AdTopics::CountryTiers{})) {
    ++position;
    if (std::ranges::none_of(countries, isOurs)) continue;
    userCountryTrie_ = position;
    return tier;
  }
  return std::string(AdTopics::TopicWaterfallCountryDefaultTire);
}

int WaterfallUserLevelLogic::InsertAndGetUserLevel(float ecpm, AdType type) {
  if (!HasWaterfall(type)) return LowestUserLevel;
  std::vector<float> pool = Saved().EcpmPool(type);
  pool.push_back(ecpm);
  // This trims the pool in place and reads the stored level as the current one, so it comes before
  // both are saved.
  const int level = RefreshUserLevelByEcpmPool(pool, type);
  Saved().SetEcpmPool(type, pool);
  // Must come before the new level is stored, as it reads the old one back from the save.
  LogChangeToES(GetUserLevelByAdType(type), level, type, ecpm);
  Saved().SetLastUserLevel(type, level);
  return level;
}

// Expects at least one eCPM in the pool, the newest last. Until the pool is full, the newest ad
// alone sets the level. Take floors {0, 5, 10, 20}, a full pool {4, 12, 25, 11, 6}, a check count
// of 3 and a current level of 3: the third best is 11, so level 2 is wanted, and the newest, 6, is
// below level 3 as well, so the level falls to 2.
int WaterfallUserLevelLogic::RefreshUserLevelByEcpmPool(std::vector<float>& pool, AdType type) {
  const int poolCount = GetEcpmPoolCount(type);
  KeepNewest(pool, poolCount > 0 ? poolCount : kUnusedPoolLimit);
  if (poolCount <= 0) return LowestUserLevel;
  const int newest = GetUserLevelByEcpm(pool.back(), type);
  if (std::ssize(pool) < poolCount) return newest;

  std::vector<float> best = pool;
  std::ranges::sort(best, std::greater{});
  // The wanted level is the highest that at least this many pooled ads have reached. The clamp
  // keeps the index inside the pool, which holds exactly `poolCount` entries here.
  const int wanted = GetUserLevelByEcpm(best[std::clamp(GetCheckCount(type), 1, poolCount) - 1], type);
  const int current = GetUserLevelByAdType(type);
  // The level falls only once the newest ad has fallen short as well.
  if (wanted <= current && newest >= current) return current;
  // Limits one change in either direction: from 1 towards 5 with a step of 2 gives 3. A value of 0
  // or less means no limit.
  const int maxStep = Qv().GetTopicWaterfallUpDownLevel();
  return maxStep > 0 ? current + std::clamp(wanted - current, -maxStep, maxStep) : wanted;
}

void WaterfallUserLevelLogic::AutoAdjustLevel(AdType type, int userInstallDays, int64_t secondsAfterLastActive) {
  if (!HasWaterfall(type)) return;
  if (secondsAfterLastActive < Qv().GetTopicWaterfallSupplementMinHour() * kSecondsPerHour) return;

  const bool isReward = type == AdType::Reward;
  const float averageEcpm = isReward ? DAds::Instance().AvgRewardEcpm() : DAds::Instance().AvgInterEcpm();
  const int raise =
      LookUpStep(Qv().GetTopicWaterfallSupplementSessionConfig(), secondsAfterLastActive, kSecondsPerHour) +
      LookUpStep(Qv().GetTopicWaterfallSupplementLevelConfig(), GetUserLevelByEcpm(averageEcpm, type)) +
      LookUpStep(Qv().GetTopicWaterfallSupplementDayConfig(), userInstallDays);
  const int current = GetUserLevelByAdType(type);
  const int target = std::min(current + raise, QvUserLevelMax());
  // At the top level, or with nothing to add, no raise is stored and none waits for a grade.
  if (target <= current) return;

  // Held in memory only, so a raise that has not been graded when the process ends is not graded
  // later.
  levelBeforeManualSwitch_[type] = current;
  Saved().SetLastUserLevel(type, target);
  EventCenter::Send(isReward ? WaterfallEvent::RewardLevelChange : WaterfallEvent::InterLevelChange);
}

bool WaterfallUserLevelLogic::CheckFirstAdAfterAdjustLevel(AdType type, float ecpm) {
  // Taking the entry out means that each raise is graded once; later results pass straight
  // through.
  const auto pending = levelBeforeManualSwitch_.extract(type);
  if (!pending) return true;

  const int before = pending.mapped(), raised = GetUserLevelByAdType(type), reached = GetUserLevelByEcpm(ecpm, type);
  // With floors {0, 5, 10, 20} and level 2 before the raise, 25 is graded A, 12 is B, 6 is C and a
  // failed load is D.
  const char* grade = ecpm < 0 ? "D" : "C";
  if (reached == before) grade = "B";
  if (reached > before) {
    grade = "A";
    // The old eCPMs would pull the level back down. With the pool empty, the newest ad sets the
    // level until the pool is full again.
    Saved().SetEcpmPool(type, {});
  }

  const std::vector<float> pool = Saved().EcpmPool(type);
  const bool isReward = type == AdType::Reward;
  Analysis::Logger::Log(isReward ? "reward_water_up" : "interstitial_water_up",
                        {{"event_name", isReward ? "ad_up_rv" : "ad_up_i"},
                         {"v1", raised - before},
                         {"v2", before},
                         {"v3", raised},
                         {"v4", ecpm},
                         {"v5", !pool.empty() && ecpm > static_cast<float>(pool.size()) ? pool.back() : 0.0f},
                         {"v6", userCountryTrie_},
                         {"s1", grade}});
  return reached >= before;
}
