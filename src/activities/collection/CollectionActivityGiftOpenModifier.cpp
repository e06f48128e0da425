/*
 * Turns the collection table and the remote config into pity and experience rules for each album,
 * then applies them to a gift in two steps. NeedModify adds the gift's pieces to the saved
 * counters, lets the due rules draw a piece into modifyOutPuts and notes where the gift's first
 * piece stands. Modify then overwrites that entry. The two share their state through members, so
 * Modify must follow the NeedModify of the same rewards.
 */
#include "activities/collection/CollectionActivityGiftOpenModifier.h"

#include <algorithm>
#include <numeric>

#include "activities/collection/CollectionActivityManager.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "config/ItemId.h"
#include "config/tables/ActivityTables.h"
#include "config/tables/ItemTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "platform/Text.h"

namespace {

CollectionActivityManager* Collections() {
  return NewActivityManager::Instance().GetActivityManagerByType<CollectionActivityManager>(
      NewActivityType::TYPE_COLLECTION);
}

bool IsPiece(int itemId) {
  const DataItem* item = DataItem::Get(itemId);
  return item && item->type == EnumItemType::COLLECTION;
}

bool Holds(const std::vector<Hint>& rewards, const std::vector<int>& items) {
  return std::ranges::any_of(rewards,
                             [&](const Hint& reward) { return std::ranges::find(items, reward.Id) != items.end(); });
}

}  // namespace

// Weighs each item by Target minus Cur: with a target of 5 and 2 reached the weight is 3, with 3
// of 3 it is 0. An item without a step or a condition also weighs 0. An empty ItemList gives 0
// instead of an item id.
int CollectionActivityGiftOpenModifier::CollectionModifier::GetCollection() const {
  if (ItemList.empty()) return 0;
  const CollectionActivityManager* manager = Collections();
  std::vector<int> weights;
  for (int itemId : ItemList) {
    const ActivityDetail* detail = manager ? manager->GetActivityDetail(itemId) : nullptr;
    const auto* condition = detail ? detail->GetCondition<ItemCondition>() : nullptr;
    // A collection held beyond its need counts as complete, so that it is never picked over one still short.
    weights.push_back(condition ? std::max(0, condition->Target() - condition->Cur()) : 0);
  }
  const int index = Tools::GetRandomIndexByWeight(weights);
  // A negative index turns into a huge unsigned number here and is clamped to the last item, so
  // the access stays in range. The early return above keeps size() - 1 from wrapping.
  return ItemList[std::clamp<std::size_t>(index, 0, ItemList.size() - 1)];
}

// The gift under way is already counted when this runs: with MaxCount 10, a stored 8 and a gift of
// 2 pieces make the rule due for this very gift.
bool CollectionActivityGiftOpenModifier::CollectionLowOutPut::NeedModify(CollectionActivityGiftOpenModifier& modifier) {
  return modifier.GroupCount(Group) >= MaxCount;
}

bool CollectionActivityGiftOpenModifier::CollectionExperience::NeedModify(
    CollectionActivityGiftOpenModifier& modifier) {
  // A pity piece goes first: once modifyOutPuts holds one, no experience rule adds another. The
  // same test stops a second experience rule after the first has fired.
  if (EventKey != ExperienceKey::ActivateGroup || !modifier.modifyOutPuts.empty()) return false;
  if (modifier.CollectionOpenCount() != Count) return false;
  const BagManager& bag = BagManager::Instance();
  const int held = std::accumulate(ItemList.begin(), ItemList.end(), 0,
                                   [&](int sum, int itemId) { return sum + bag.GetItemNum(itemId); });
  // A group's first rule has Index 0, so it fires only while the bag holds none of the group's
  // pieces.
  return held == Index;
}

// Merges the table's rows into rules: rows with the same album, group and group_max add their
// items to one pity rule. A row with group_max below 1 still registers its album. The experience
// rules come last because they are built for the activityIds gathered here.
CollectionActivityGiftOpenModifier::CollectionActivityGiftOpenModifier() : ADataPersistance(std::string(ModuleKey)) {
  for (const DataCollection* row : DataCollection::GetList()) {
    if (std::ranges::find(activityIds, row->activity_id) == activityIds.end()) activityIds.push_back(row->activity_id);
    if (row->group_max < 1) continue;
    auto& rules = lowCollectionOutPuts[row->activity_id];
    auto rule = std::ranges::find_if(
        rules, [&](const auto& one) { return one->Group == row->group && one->MaxCount == row->group_max; });
    if (rule == rules.end()) {
      auto added = std::make_unique<CollectionLowOutPut>();
      added->Group = row->group;
      added->MaxCount = row->group_max;
      rules.push_back(std::move(added));
      rule = std::prev(rules.end());
    }
    (*rule)->ItemList.push_back(row->item_id);
  }
  InitExperienceModifier();
}

// Clears the old rules first, so it can run again when the config changes; without a remote config
// no experience rule remains. A faulty entry is logged and skipped while the others are still
// built.
void CollectionActivityGiftOpenModifier::InitExperienceModifier() {
  collectionExperiences.clear();
  const auto remote = QvConfigManager::Instance().GetCollectionExperienceRule();
  if (!remote || remote->empty()) return;
  for (int activityId : activityIds) {
    auto& rules = collectionExperiences[activityId];
    for (const auto& [count, rule] : *remote) {
      const auto& [eventKey, groupText] = rule;
      const auto group = Text::ParseInt(Text::Trim(groupText));
      if (!group) {
        Logging::Error("The collection's experience rule {0} names the group \"{1}\", not a number", count, groupText);
        continue;
      }
      std::vector<int> items;
      for (const DataCollection* row : DataCollection::GetList())
        if (row->group == *group && row->activity_id == activityId) items.push_back(row->item_id);
      // A rule without items would make GetCollection hand out its fallback 0, so it is left out,
      // for this album only.
      if (items.empty()) {
        Logging::Error("The collection's experience rule {0} names the group {1}, which album {2} lacks", count, *group,
                       activityId);
        continue;
      }
      int previous = -1;
      for (std::size_t i = 0; i < rules.size(); ++i)
        if (rules[i]->EventKey == eventKey && rules[i]->Group == *group) previous = static_cast<int>(i);
      auto added = std::make_unique<CollectionExperience>();
      added->Group = *group;
      added->Index = previous + 1;
      added->Count = count;
      added->EventKey = eventKey;
      added->ItemList = std::move(items);
      rules.push_back(std::move(added));
    }
  }
}

// The key names the group and not the album, so a counter follows its group number whichever album
// runs.
std::string CollectionActivityGiftOpenModifier::GroupKey(int group) {
  return fmt::format("DurCollectionGiftOpenCount.{0}", group);
}

// Returns false and leaves the counters alone when no album runs or the gift has no piece. The
// order below matters: count, judge the pity rules, save the total, judge the experience rules,
// then reset the groups that were served.
bool CollectionActivityGiftOpenModifier::NeedModify(int /*giftId*/, const std::vector<Hint>& rewards) {
  CollectionActivityManager* manager = Collections();
  if (!manager) return false;
  const ActivityData* activity = manager->GetNearlyActivity();
  if (!activity || !activity->IsRunning()) return false;
  curActivityId = activity->ActivityId;

  const auto first = std::ranges::find_if(rewards, [](const Hint& reward) { return IsPiece(reward.Id); });
  collectionIndex = first == rewards.end() ? -1 : static_cast<int>(first - rewards.begin());
  if (collectionIndex < 0) return false;
  int addCount = 0;
  // Sums amounts, not entries: one entry of 2 pieces and one of 1 add 3.
  for (const Hint& reward : rewards)
    if (IsPiece(reward.Id)) addCount += reward.Num;
  modifyOutPuts.clear();

  // Static empty lists give the references below something lasting to bind to when the album has
  // no rules, without adding entries to the maps.
  static const std::vector<std::unique_ptr<CollectionLowOutPut>> kNoPity;
  static const std::vector<std::unique_ptr<CollectionExperience>> kNoExperience;
  const auto pityFound = lowCollectionOutPuts.find(curActivityId);
  const auto& pity = pityFound == lowCollectionOutPuts.end() ? kNoPity : pityFound->second;
  const auto experienceFound = collectionExperiences.find(curActivityId);
  const auto& experiences = experienceFound == collectionExperiences.end() ? kNoExperience : experienceFound->second;

  if (addCount != 0)
    for (const auto& rule : pity) SetGroupCount(rule->Group, GroupCount(rule->Group) + addCount);
  for (const auto& rule : pity) {
    if (!rule->NeedModify(*this)) continue;
    // One owed piece is kept at most: when two groups are due, the later rule's piece replaces the
    // earlier one's.
    modifyOutPuts.clear();
    modifyOutPuts.push_back({rule->GetCollection(), 1});
    SetGroupCount(rule->Group, 0);
    Logging::Debug("The collection's group {0} is owed a piece: {1}", rule->Group, modifyOutPuts.back().Id);
  }
  // Saved before the experience rules run, since they compare this total with their Count: a
  // stored 4 and a gift of 1 let a rule for 5 fire now.
  if (addCount != 0) SaveData(CollectionOpenCountKey, CollectionOpenCount() + addCount);
  for (const auto& rule : experiences) {
    if (!rule->NeedModify(*this)) continue;
    modifyOutPuts.push_back({rule->GetCollection(), 1});
    Logging::Debug("The collection's group {0} is opened at {1} pieces: {2}", rule->Group, rule->Count,
                   modifyOutPuts.back().Id);
  }
  // The count above went up for every pity group, even for one whose piece is in this gift. This
  // sets such groups back to 0, as well as the one served by a replacement.
  for (const auto& rule : pity)
    if (Holds(modifyOutPuts, rule->ItemList) || Holds(rewards, rule->ItemList)) SetGroupCount(rule->Group, 0);
  return !modifyOutPuts.empty();
}

// Replaces the whole entry, its amount included, by the one drawn piece. With nothing drawn, or an
// index outside the list, the rewards stay as they are.
void CollectionActivityGiftOpenModifier::Modify(std::vector<Hint>& rewards) {
  if (modifyOutPuts.empty() || collectionIndex < 0 || collectionIndex >= static_cast<int>(rewards.size())) return;
  rewards[collectionIndex] = modifyOutPuts.front();
}
