/*
 * Looks the race rules up in the remote JSON on each call and keeps no parsed copy. Daily and
 * weekend races share the lookups for level adjustment and opponent counts, which take the topic
 * object to read. Missing lists fall back to empty ones, and the optional results let a caller
 * tell an absent rule from a real one.
 */
#include "config/topics/features/RaceTopics.h"

#include <cmath>

#include "config/topics/TopicJson.h"
#include "platform/OrderedMap.h"

namespace {

// `rankIndex` picks the row and `rank` the element in it: place 1 reads element 0, while place 0
// turns into the row's size, which the clamp pulls back to the last element.
float LevelAdjustScale(const TopicObject& rule, int rankIndex, int rank) {
  const auto row = ElementClamped(TopicJson(rule)["auto_adjust"].Or(std::vector<std::vector<float>>{}), rankIndex);
  // A place before the first counts as the last.
  return ElementClamped(row, rank >= 1 ? rank - 1 : static_cast<int>(row.size()));
}

std::optional<std::vector<int>> TypeCount(const TopicObject& opponent, int rankIndex) {
  const auto rounds = TopicJson(opponent)["round"].Or(std::vector<std::vector<int>>{});
  if (rounds.empty()) return std::nullopt;
  return ElementClamped(rounds, rankIndex);
}

// The stage names play no part. The factors are sorted upwards and `index` counts from the
// smallest: of 2, 1 and 1.5, index 0 gives 1 and index 2 or above gives 2.
float StageFactor(const TopicJson& stages, int index) {
  std::vector<float> factors;
  for (const auto& stage : stages.Or(std::map<std::string, float>{})) factors.push_back(stage.second);
  std::ranges::sort(factors);
  return ElementClamped(factors, index);
}

}  // namespace

int RaceTopics::GetDailyRankRounds(int day) const {
  return static_cast<int>(TopicJson(GetMatchConfig)["match"][day]["goalnum"].Or(std::vector<int>{}).size());
}

std::optional<DailyRankMatchRule> RaceTopics::GetDailyRankMatchRule(int day, int index) const {
  const TopicJson match = TopicJson(GetMatchConfig)["match"][day];
  if (!match) return std::nullopt;
  // Each list is clamped by itself, so their lengths may differ: goals 5, 10, 15 with limits 60,
  // 90 give index 2 the goal 15 and the limit 90.
  return DailyRankMatchRule{.goalType = match["goaltype"].Or(std::string()),
                            .goalCount = ElementClamped(match["goalnum"].Or(std::vector<int>{}), index),
                            .timeLimit = ElementClamped(match["timelimit"].Or(std::vector<int>{}), index)};
}

std::vector<RewardItem> RaceTopics::GetDailyRankReward(int index, int rank) const {
  const TopicJson reward = TopicJson(GetMatchConfig)["reward"];
  const float rankFactor = reward["multiple_ranks"][rank].Or(0.0f);
  const float stageFactor = StageFactor(reward["multiple_stages"], index);
  std::vector<RewardItem> items;
  for (const auto& [id, amount] : reward["base"].Or(OrderedMap<int, float>{})) {
    // Rounded down: a base of 10 with rank factor 0.5 and stage factor 1.5 gives 7. A place
    // without a factor gets 0, which leaves the list empty.
    const int count = TruncateToInt(std::floor(stageFactor * (rankFactor * amount)));
    if (count >= 1) items.push_back({.Id = id, .Num = count, .Weight = 0});
  }
  return items;
}

float RaceTopics::GetDailyRobotLevelAdjustScale(int rankIndex, int rank) const {
  return LevelAdjustScale(DailyRankAdjustRule, rankIndex, rank);
}

std::optional<std::vector<int>> RaceTopics::GetDailyRobotTypeCount(int rankIndex) const {
  return TypeCount(DailyRankOpponent, rankIndex);
}

std::vector<RewardItem> RaceTopics::GetWeekendRankReward(int rank) const {
  return TopicJson(GetRewardConfig)["reward"][rank].Or(std::vector<RewardItem>{});
}

float RaceTopics::GetWeekendRobotLevelAdjustScale(int rankIndex, int rank) const {
  return LevelAdjustScale(WeekendRankAdjustRule, rankIndex, rank);
}

std::optional<std::vector<int>> RaceTopics::GetWeekendRobotTypeCount(int rankIndex) const {
  return TypeCount(WeekendRankOpponent, rankIndex);
}
