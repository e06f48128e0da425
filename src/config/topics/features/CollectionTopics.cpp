/*
 * Builds the collection's targets, gift weights, experience rules and weekend settings from served
 * documents, and scales some of them by separately served adjustments. Optional results are empty
 * when a document or value they need is missing, which a caller can tell from an empty list or
 * map. kQualityGroups links the served name of a group to the gift ids that share its weights.
 * Only the experience rules fall back on the settings.
 */
#include "config/topics/features/CollectionTopics.h"

#include <cmath>

#include "config/topics/QvDefaultValue.h"
#include "config/topics/TopicJson.h"

namespace {

struct QualityGroup {
  std::string name;
  std::vector<int> giftIds;
};

const QualityGroup kQualityGroups[] = {
    {"gift_common", {1}},
    {"gift_rare", {2}},
    {"gift_legendary", {3}},
    {"gift_weekend", {1011, 1012, 1013, 1014, 1021, 1022, 1023, 1024, 1031, 1032, 1033, 1034}},
};

// Adding 0.5 before the cut rounds a product of zero or more to the nearest integer: 0.5 * 5 is
// 2.5 and gives 3.
int ScaleRounded(float factor, int value) { return TruncateToInt(factor * static_cast<float>(value) + 0.5); }

/// Scales the one weight that `adjust` names.
void AdjustWeight(std::vector<int>& weights, const TopicJson& adjust) {
  // Positions count from 1, so the 0 read for a missing index is out of range and leaves the
  // weights alone. Index 2 with multiple 1.5 turns [50, 30, 20] into [50, 45, 20].
  const int position = adjust["index"].Or(0);
  if (position < 1 || position > std::ssize(weights)) return;
  int& weight = weights[position - 1];
  if (const auto factor = adjust["multiple"].Evaluate<float>()) weight = ScaleRounded(*factor, weight);
}

}  // namespace

std::optional<std::vector<int>> CollectionTopics::GetCollectionTargetNumArr() const {
  auto targets = TopicJson(CollectionStyleNumBase)["collection_item_num"].As<std::vector<int>>();
  const auto multiplier = TopicJson(CollectionStyleNumAdjust)["multiplier"].Evaluate<float>();
  // Base targets are not returned unscaled: without a multiplier there is no result.
  if (!targets || !multiplier) return std::nullopt;
  for (int& target : *targets) target = ScaleRounded(*multiplier, target);
  return targets;
}

std::optional<CollectionTopics::WeightsById> CollectionTopics::GetCollectionGiftGroupWeightDic() const {
  const TopicJson base(CollectionStyleGiftQualityBase);
  const TopicJson adjust(CollectionStyleGiftQualityAdjust);
  // Both documents must be there, but a group without an adjustment of its own keeps its base
  // weights.
  if (!base || !adjust) return std::nullopt;
  WeightsById byGift;
  for (const QualityGroup& group : kQualityGroups) {
    auto weights = base[group.name]["quality_group"].As<std::vector<int>>();
    if (!weights) continue;
    AdjustWeight(*weights, adjust[group.name + "_multiple"]);
    for (const int giftId : group.giftIds) byGift[giftId] = *weights;
  }
  return byGift;
}

std::optional<CollectionTopics::WeightsById> CollectionTopics::GetCollectionGiftItemWeightDic() const {
  const TopicJson qualities(CollectionStyleGiftItemRandom);
  if (!qualities) return std::nullopt;
  WeightsById byPool;
  for (std::size_t i = 0; i < giftGroupList.size(); ++i) {
    // The list is read in runs of perCollectionGroupCount: with a count of 3, positions 0 to 5
    // take groups 1, 2, 3, 1, 2, 3. The count must not be zero.
    const TopicJson quality = qualities[fmt::format("quality_group_{0}", i % perCollectionGroupCount + 1)];
    if (const auto weights = quality["collection_item"].As<std::vector<int>>()) byPool[giftGroupList[i]] = *weights;
  }
  return byPool;
}

std::optional<CollectionTopics::ExperienceRules> CollectionTopics::GetCollectionExperienceRule() const {
  using Entries = std::map<std::string, std::vector<std::string>>;
  const TopicJson document(CollectionExperienceEachNum);
  if (!document) return std::nullopt;
  auto entries = document["num"].As<Entries>();
  // The settings replace a missing or malformed "num", not a missing document, which has already
  // ended the method.
  if (!entries) entries = JsonAs<Entries>(QvDefaultValue::Get<Json>(QvDefaultValuePath::CollectionExperience));

  ExperienceRules rules;
  for (const auto& [key, texts] : entries.value_or(Entries{})) {
    const auto number = Text::ParseInt(key);
    if (!number) continue;
    if (texts.size() < 2) {
      Logging::Error("The collection's experience rule {} has fewer than two texts", key);
      continue;
    }
    // Texts after the second are ignored.
    rules[*number] = {texts[0], texts[1]};
  }
  return rules;
}

std::optional<std::vector<int>> CollectionTopics::GetWeeknedCollectionOpenDay() const {
  return TopicJson(WeekendEventTimeSet)["open_day"].As<std::vector<int>>();
}

std::optional<std::vector<std::string>> CollectionTopics::GetWeeknedCollectionOpenTime() const {
  return TopicJson(WeekendEventTimeSet)["open_time"].As<std::vector<std::string>>();
}

int CollectionTopics::GetWeeknedIntervalLevel() const {
  // -1 stands for a formula that is missing or gives no result.
  return TopicJson(WeekendEventTimeStrategy)["show_interval_level"].Evaluate<int>().value_or(-1);
}

std::optional<std::pair<float, float>> CollectionTopics::GetColletMaxItemCfg(int wordCount) const {
  const TopicJson formulas(WeekendEventWordNumRandom);
  const auto least = formulas["item_num_base"].Evaluate<float>(wordCount);
  if (!least) return std::nullopt;
  const auto spread = formulas["upward_disturbance_variable"].Evaluate<float>(wordCount);
  if (!spread) return std::nullopt;
  // The second formula is a spread on top of the first: results of 3 and 2 give the range 3 to 5.
  return std::pair{*least, *least + *spread};
}

std::optional<std::vector<int>> CollectionTopics::GetWeekendRewardRule() const {
  auto targets = TopicJson(WeekendEventEachSetBase)["set_group"].As<std::vector<int>>();
  const auto multiplier = TopicJson(WeekendEventEachSetAdjust)["multiplier"].Evaluate<float>();
  if (!targets || !multiplier) return std::nullopt;
  // Rounds down, unlike GetCollectionTargetNumArr: 0.5 * 5 gives 2 here and 3 there.
  for (int& target : *targets) target = TruncateToInt(std::floor(*multiplier * static_cast<float>(target)));
  return targets;
}
