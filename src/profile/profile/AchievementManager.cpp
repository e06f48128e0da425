/*
 * Groups the achievement table into ladders by type and tracks how far each has been climbed. Init
 * builds the ladders and an index from item id to the types that name it, then listens for changes
 * of item counts. Such a change looks up its item in the index and has the affected ladders work
 * out their state again. Progress is thus derived from the conditions and not kept as a count of
 * its own.
 */
#include "profile/profile/AchievementManager.h"

#include <fmt/format.h>

#include "activities/core/Conditions.h"
#include "core/EventCenter.h"
#include "core/Logging.h"

namespace {

// Picks out the conditions on items and keeps their order, so the first one found is the one whose
// target is displayed. The pointers belong to the step and are good as long as it lives.
std::vector<const ItemCondition*> ItemConditions(const AchievementData& step) {
  std::vector<const ItemCondition*> found;
  for (const auto& condition : step.Conditions) {
    if (const auto* item = dynamic_cast<const ItemCondition*>(condition.get())) found.push_back(item);
  }
  return found;
}

}  // namespace

// Takes in all the conditions of the step, including those that are not about items.
bool AchievementData::Reached() const { return ConditionUtil::AllReached(Conditions); }

std::optional<int> AchievementData::ItemTarget() const {
  const auto items = ItemConditions(*this);
  return items.empty() ? std::nullopt : std::optional(items.front()->Target());
}

void AchievementInfo::CheckState() {
  // Starts over, so the state can also move back. If steps 1 and 2 are reached and 3 is not,
  // Current is 3 and CurrentFinished is 2, even if step 4 is reached. Current stays null when the
  // whole ladder is reached, and CurrentFinished when the first step is not.
  Current = nullptr;
  CurrentFinished = nullptr;
  for (const auto& step : Achievements) {
    if (!step->Reached()) {
      Current = step.get();
      return;
    }
    CurrentFinished = step.get();
  }
}

const AchievementData* AchievementInfo::GetAchievementData(int achievementId) const {
  for (const auto& step : Achievements) {
    if (step->Config.id == achievementId) return step.get();
  }
  return nullptr;
}

int AchievementInfo::GetIndex(const AchievementData& step) const {
  for (size_t i = 0; i < Achievements.size(); ++i) {
    // Compares addresses, so a copy of a step is not found.
    if (Achievements[i].get() == &step) return static_cast<int>(i);
  }
  return -1;
}

void AchievementManager::Init() {
  achievementInfos.clear();
  achievementItemIds.clear();
  // The types in order of first appearance in the table; the map itself sorts them by number.
  std::vector<int> order;
  for (const DataAchievement* row : DataAchievement::GetList()) {
    auto [ladder, added] = achievementInfos.try_emplace(row->type);
    if (added) {
      ladder->second.Type = row->type;
      order.push_back(row->type);
    }
    // Steps are held by pointer so that their addresses survive the vector's growth; Current and
    // CurrentFinished point at them. Config refers to the table's row, which must outlive the
    // step.
    ladder->second.Achievements.push_back(std::make_unique<AchievementData>(
        AchievementData{*row, ConditionUtil::ParseConditions(row->conditions).conditions}));
  }
  for (const int type : order) {
    AchievementInfo& ladder = achievementInfos[type];
    ladder.CheckState();
    for (const auto& step : ladder.Achievements) {
      // The step is still part of its ladder, but it adds nothing to the index, so a change of
      // items reaches the ladder through its other steps.
      if (ItemConditions(*step).empty()) Logging::Error("The achievement {0} has no item condition", step->Config.id);
      // A ladder with five steps on the same item is listed five times under it. CheckState starts
      // afresh each time, so the repeats end in the same state.
      for (const ItemCondition* item : ItemConditions(*step)) achievementItemIds[item->ItemId()].push_back(type);
    }
  }
  EventCenter::AddListener(EventKeys::EventItemNumChange, this, &AchievementManager::OnItemNumChangeCallBack);
}

const AchievementInfo* AchievementManager::GetAchievementInfo(int type) const {
  const auto ladder = achievementInfos.find(type);
  return ladder == achievementInfos.end() ? nullptr : &ladder->second;
}

void AchievementManager::OnItemNumChangeCallBack(const EventObj& event) {
  const int* itemId = event.Param1.If<int>();
  // An event without an int id, or with an item that no ladder names, ends here.
  const auto types = itemId ? achievementItemIds.find(*itemId) : achievementItemIds.end();
  if (types == achievementItemIds.end()) return;
  for (const int type : types->second) achievementInfos[type].CheckState();
}

std::string AchievementManager::GetAchievementDurationString(const AchievementData* step) const {
  if (!step) return "";
  const std::optional<int> target = step->ItemTarget();
  if (!target) {
    Logging::Error("The achievement {0} has no item condition to show", step->Config.id);
    return "";
  }
  std::string rest = "+";
  // The range ends just below the target of the step whose id is one higher, provided it has the
  // same type: targets 1000 and 5000 give "1000-4999". Steps of a ladder therefore need
  // consecutive ids. Without such a step, or if it has no item target, the "+" stays.
  const DataAchievement* next = DataAchievement::Get(step->Config.id + 1);
  const AchievementInfo* ladder = next && next->type == step->Config.type ? GetAchievementInfo(next->type) : nullptr;
  const AchievementData* nextStep = ladder ? ladder->GetAchievementData(next->id) : nullptr;
  if (const auto nextTarget = nextStep ? nextStep->ItemTarget() : std::nullopt) {
    rest = fmt::format("-{0}", *nextTarget - 1);
  }
  return fmt::format("{0}{1}", *target, rest);
}
