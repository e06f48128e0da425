/*
 * Turns the values of served topics into new field values for the activity, gift and pool tables.
 * AddCustomOverrides binds one function to each topic id; when the overrider runs it, the function
 * reads the loaded rows, gathers what should differ in a Changes and hands that back through
 * TryOverrideConfigValues, one call for each table. The rows are only read here, and the writing
 * is left to the overrider. The collection's style also needs to know which activity is meant, so
 * it asks a source that must have been set beforehand.
 */
#include "config/topics/CustomOverrides.h"

#include <regex>

#include "config/tables/ActivityTables.h"
#include "config/tables/ItemTables.h"
#include "config/topics/IQVOverride.h"
#include "config/topics/QvTopics.h"
#include "core/Prelude.h"
#include "platform/Json.h"
#include "platform/Text.h"

namespace {

// Rows of the activity-type table.
constexpr int kSevenDayLogin = 101;
constexpr int kDailyGoals = 102;
constexpr int kCollection = 103;
constexpr int kWeekendCollection = 201;
constexpr int kCollectLetter = 501;
constexpr int kDailyRank = 601;
constexpr int kWeekendRank = 701;

/// The new field values for one write to the table of `Record`.
template <class Record>
class Changes {
 public:
  // The id becomes text because the overrider finds rows by a text key. Setting the same field of
  // a row again replaces the earlier value; other fields of that row stay.
  void Set(int id, const char* field, Json value) { cells_[std::to_string(id)][field] = std::move(value); }
  // Compares with the row as it is loaded now, which may already hold an earlier override, so
  // running the same override again adds nothing to the write.
  template <class T>
  void SetIfChanged(int id, const char* field, const T& current, const T& wanted) {
    if (current != wanted) Set(id, field, wanted);
  }
  void Apply(IQVOverride& overrider) const { overrider.TryOverrideConfigValues(Record::kConfigName, cells_); }

 private:
  // Starts as an object and not as null, so Apply with nothing gathered hands over an empty set of
  // rows.
  Json cells_ = Json::object();
};

// The open conditions wanted for one activity type. Without `afterLoginDay` the row keeps its own
// login-day condition, as for the activities below that name only a level.
struct Opening {
  int activityType;
  int level;
  std::optional<int> afterLoginDay;
};

// Gathers all openings into one write. An activity type that the table lacks is passed over and
// the others still go through. For example, {601, 12} sets top_level of row 601 to 12, unless it
// is 12 already.
void OverrideOpenings(IQVOverride& overrider, const std::vector<Opening>& openings) {
  Changes<DataActivity_Type_List> changes;
  for (const Opening& opening : openings) {
    const auto* row = DataActivity_Type_List::Get(opening.activityType);
    if (!row) continue;
    changes.SetIfChanged(row->id, "top_level", row->top_level, opening.level);
    if (opening.afterLoginDay)
      changes.SetIfChanged(row->id, "after_login_day", row->after_login_day, *opening.afterLoginDay);
  }
  changes.Apply(overrider);
}

void Activity7DayOpenOverride(IQVOverride& overrider, const QvTopics& topics) {
  OverrideOpenings(overrider, {{kSevenDayLogin, topics.Ac7DaysOpenLevel()}});
}

void DailyGoalsOpenOverride(IQVOverride& overrider, const QvTopics& topics) {
  OverrideOpenings(overrider, {{kDailyGoals, topics.GetDailyGoalsOpenLevel()}});
}

// New-currency players keep the table's own open levels for the next four.

void CollectionOpenOverride(IQVOverride& overrider, const QvTopics& topics) {
  if (topics.NewCurrencyUser()) return;
  OverrideOpenings(overrider, {{kCollection, topics.GetCollectionOpenLevel(), topics.GetCollectionOpenAfterLoginDay()},
                               {kWeekendCollection, topics.GetCollectionWeekendOpenLevel(),
                                topics.GetCollectionWeekendOpenAfterLoginDay()}});
}

void CollectLetterOpenOverride(IQVOverride& overrider, const QvTopics& topics) {
  if (topics.NewCurrencyUser()) return;
  OverrideOpenings(overrider, {{kCollectLetter, topics.GetTopicCollectLetterOpenLevel()}});
}

void DailyRankOpenOverride(IQVOverride& overrider, const QvTopics& topics) {
  if (topics.NewCurrencyUser()) return;
  OverrideOpenings(overrider, {{kDailyRank, topics.GetDailyRankOpenLevel()}});
}

void WeekendRankOpenOverride(IQVOverride& overrider, const QvTopics& topics) {
  if (topics.NewCurrencyUser()) return;
  OverrideOpenings(overrider, {{kWeekendRank, topics.GetWeekendRankOpenLevel()}});
}

// Days and times are changed together or not at all: with only one of them served, the weekend
// activities keep both of the table's values.
void WeekendCollectEventTime(IQVOverride& overrider, const QvTopics& topics) {
  const auto days = topics.GetWeeknedCollectionOpenDay();
  const auto times = topics.GetWeeknedCollectionOpenTime();
  if (!days || !times) return;
  Changes<DataActivity_List> changes;
  for (const int id : QvTopics::weekedActivityIds) {
    const auto* row = DataActivity_List::Get(id);
    if (!row) continue;
    changes.SetIfChanged(id, "open_week", row->open_week, *days);
    changes.SetIfChanged(id, "open_week_time", row->open_week_time, *times);
  }
  changes.Apply(overrider);
}

// Pairs the targets with each weekend activity's details by position, so every activity gets the
// same series. Surplus details keep their rule and surplus targets are ignored: three details and
// two targets change the first two details.
void WeekendCollectEventDiffcult(IQVOverride& overrider, const QvTopics& topics) {
  const auto targets = topics.GetWeekendRewardRule();
  if (!targets) return;
  Changes<DataActivity_Details> changes;
  for (const int id : QvTopics::weekedActivityIds) {
    const auto* activity = DataActivity_List::Get(id);
    if (!activity) continue;
    for (std::size_t i = 0; i < std::min(activity->details.size(), targets->size()); ++i) {
      const auto* detail = DataActivity_Details::Get(activity->details[i]);
      if (!detail) continue;
      // Keeps what stands before the first underscore and puts the target after it: "item:5_20"
      // with target 30 becomes "item:5_30".
      const std::string item = Text::Split(detail->reward_rule, '_').front();
      changes.Set(detail->id, "reward_rule", fmt::format("{}_{}", item, (*targets)[i]));
    }
  }
  changes.Apply(overrider);
}

// Replaces the digits at the end of the text: "item:5_20" with 30 gives "item:5_30". Text that
// does not end in a digit just gets the number appended, so callers first check the form with a
// pattern.
std::string WithLastNumber(std::string_view text, int number) {
  return Text::TrimEnd(text, "0123456789") + std::to_string(number);
}

// Gives the detail at each position the target at the same position, up to the end of the shorter
// list. A rule that is not wholly of the form "item:5_20" is left alone, since its last number
// need not be a target. The skipped detail still uses up its target, so later pairs do not shift.
void OverrideTargets(IQVOverride& overrider, const std::vector<int>& detailIds, const std::vector<int>& targets) {
  const std::regex itemRule(R"(item:\d+_\d+)");
  Changes<DataActivity_Details> changes;
  for (std::size_t i = 0; i < std::min(detailIds.size(), targets.size()); ++i) {
    const auto* row = DataActivity_Details::Get(detailIds[i]);
    if (!row || !std::regex_match(row->reward_rule, itemRule)) continue;
    changes.SetIfChanged(row->id, "reward_rule", row->reward_rule, WithLastNumber(row->reward_rule, targets[i]));
  }
  changes.Apply(overrider);
}

/// Gives each collection pool among a gift's draws the weight of its quality. False when there is no such pool.
bool ReweighPools(std::vector<std::string>& draws, const std::vector<int>& weights) {
  bool matched = false;
  for (std::size_t i = 0; i < QvTopics::giftGroupList.size(); ++i) {
    // The group list runs through the qualities again and again, so the remainder gives the
    // quality. Were there 5 groups to a collection, position 7 would have quality 2 and take
    // weights[2]. A quality without a weight keeps its old one.
    const std::size_t quality = i % QvTopics::perCollectionGroupCount;
    if (quality >= weights.size()) continue;
    // The bar after the group keeps the pattern to a group followed by its weight, such as
    // "40|15"; with weight 25 that part becomes "40|25" and the rest of the draw stays.
    const std::regex pool(fmt::format(R"({}[|]\d+)", QvTopics::giftGroupList[i]));
    for (std::string& draw : draws) {
      std::smatch match;
      if (!std::regex_search(draw, match, pool)) continue;
      draw = Text::Replace(draw, match.str(), WithLastNumber(match.str(), weights[quality]));
      matched = true;
    }
  }
  return matched;
}

// Changes only the draws that a gift holds for `activityId`. Gifts that are missing, have no draws
// for that activity or hold no collection pool are left out of the write.
void OverrideGifts(IQVOverride& overrider, int activityId, const QvTopics::WeightsById& weightsByGift) {
  Changes<DataGift_Group> changes;
  for (const auto& [giftId, weights] : weightsByGift) {
    const auto* row = DataGift_Group::Get(giftId);
    if (!row) continue;
    // A copy, because the loaded row is read-only here and the change has to reach it through the
    // overrider.
    ActivityGroups groups = row->activity_group;
    auto* draws = groups.Find(activityId);
    if (!draws || !ReweighPools(*draws, weights)) continue;
    // The field is written as a whole, so the groups of the other activities go in unchanged;
    // leaving them out would drop them from the gift.
    Json byActivity;
    for (const auto& [id, group] : groups) byActivity[std::to_string(id)] = group;
    changes.Set(giftId, "activity_group", byActivity);
  }
  changes.Apply(overrider);
}

// Pairs weights with a pool's entries by position and changes the last of three numbers: "7|1|20"
// with weight 35 becomes "7|1|35". An entry of another form keeps its text but still uses up its
// weight. The pool is written only if at least one entry had the form.
void OverridePools(IQVOverride& overrider, const QvTopics::WeightsById& weightsByPool) {
  const std::regex weighted(R"(\d+[|]\d+[|]\d+)");
  Changes<DataGift_Item> changes;
  for (const auto& [poolId, weights] : weightsByPool) {
    const auto* row = DataGift_Item::Get(poolId);
    if (!row) continue;
    std::vector<std::string> entries = row->group;
    bool matched = false;
    for (std::size_t i = 0; i < std::min(entries.size(), weights.size()); ++i) {
      if (!std::regex_search(entries[i], weighted)) continue;
      entries[i] = WithLastNumber(entries[i], weights[i]);
      matched = true;
    }
    if (matched) changes.Set(poolId, "group", entries);
  }
  changes.Apply(overrider);
}

// Held in a function so that it exists on first use, even when the setter is called before main
// from another source file.
std::function<std::optional<NearestCollection>()>& NearestCollectionSource() {
  static std::function<std::optional<NearestCollection>()> source;
  return source;
}

// Asks the source at each run and not at registration, so the style goes to the collection that is
// nearest when the topic comes in. With no source set, or no collection named, nothing is written.
void NearestCollectionStyleOverride(IQVOverride& overrider, const QvTopics& topics) {
  const auto& source = NearestCollectionSource();
  const std::optional<NearestCollection> collection = source ? source() : std::nullopt;
  if (!collection) return;
  CollectionStyleOverride(overrider, topics, *collection);
}

}  // namespace

void SetNearestCollectionSource(std::function<std::optional<NearestCollection>()> source) {
  NearestCollectionSource() = std::move(source);
}

// The three parts are independent: a topic that serves only pool weights leaves targets and gifts
// as they are. Pools are not tied to the activity, so their weights apply wherever those pools are
// drawn.
void CollectionStyleOverride(IQVOverride& overrider, const QvTopics& topics, const NearestCollection& collection) {
  if (const auto targets = topics.GetCollectionTargetNumArr())
    OverrideTargets(overrider, collection.detailIds, *targets);
  if (const auto weights = topics.GetCollectionGiftGroupWeightDic())
    OverrideGifts(overrider, collection.activityId, *weights);
  if (const auto weights = topics.GetCollectionGiftItemWeightDic()) OverridePools(overrider, *weights);
}

void AddCustomOverrides(IQVOverride& overrider, const QvTopics& topics) {
  const auto add = [&](const QvTopicData& topic, void (*custom)(IQVOverride&, const QvTopics&)) {
    // `custom` is copied into the stored function, while `topics` is held by reference and read at
    // each run, so an override sees the values in force then.
    overrider.AddCustomOverrideConfig(topic.TopicId(), [custom, &topics](IQVOverride& to) { custom(to, topics); });
  };
  add(topics.QvCfg7DaysLogin, Activity7DayOpenOverride);
  add(topics.QvCfgCollectionOpen, CollectionOpenOverride);
  add(topics.QvCfgCollectionStyle, NearestCollectionStyleOverride);
  add(topics.QvCfgWeekendEventTime, WeekendCollectEventTime);
  add(topics.QvCfgWeekendEventDiffcult, WeekendCollectEventDiffcult);
  add(topics.QvCfgCollectLetter, CollectLetterOpenOverride);
  add(topics.QvCfgDailyGoals, DailyGoalsOpenOverride);
  add(topics.QvCfgDailyRank, DailyRankOpenOverride);
  add(topics.QvCfgWeekendRank, WeekendRankOpenOverride);
}
