/*
 * Judges whether a player meets the conditions of a step or of an activity type, and builds those
 * conditions from configuration text. ParseConditions turns the text into objects that hold a
 * target only, and AllReached asks each of them in turn. Because the player's value is read at the
 * moment of asking, the same object can answer differently later.
 */
#include "activities/core/Conditions.h"

#include "activities/core/ActivityFeature.h"
#include "core/Dates.h"
#include "core/Logging.h"
#include "core/WebTime.h"
#include "economy/bag/BagManager.h"
#include "platform/Text.h"
#include "save/DPlayData.h"
#include "save/DUser.h"

bool TopLevelCondition::IsReached() const {
  // A negative target is never reached, whatever the level.
  return targetTopLevel >= 0 && DPlayData::Instance().TopLevel() >= targetTopLevel;
}

bool AfterLoginDayCondition::IsReached() const {
  if (targetDay < 1) return true;
  // With targetDay 1, a first login late on Monday is enough from Tuesday on, as calendar days
  // count and not spans of 24 hours.
  return Dates::DaysBetween(DUser::Instance().FirstLoginTime(), Clock::UnixSeconds()) >= targetDay;
}

bool WebTimeCondition::IsReached() const { return WebTime::Now().has_value(); }

int ItemCondition::Cur() const { return BagManager::Instance().GetItemNum(targetHint.Id, true, false); }

namespace ConditionUtil {

Parsed ParseConditions(std::string_view conditionConfig) {
  Parsed parsed;
  for (const std::string& pair : Text::Split(conditionConfig, '|')) {
    if (Text::Trim(pair).empty()) continue;
    const auto colon = pair.find(':');
    if (colon == std::string::npos) {
      Logging::Error("A condition without a value: \"{0}\" in \"{1}\"", pair, conditionConfig);
      parsed.malformed = true;
      continue;
    }
    const std::string key = Text::Trim(std::string_view(pair).substr(0, colon));
    const std::string value = Text::Trim(std::string_view(pair).substr(colon + 1));
    // Logs and marks the whole text malformed when the value is no number; the branches below then
    // add no condition for the pair.
    const auto number = [&]() -> std::optional<int> {
      auto result = Text::ParseInt(value);
      if (!result) {
        Logging::Error("The condition {0} wants a number, not \"{1}\"", key, value);
        parsed.malformed = true;
      }
      return result;
    };
    auto& list = parsed.conditions;
    // The built-in keys are compared first, so a feature's key named "item" or "toplevel" would
    // not be looked up.
    if (key == "item") {
      const auto parts = Text::Split(value, '_');
      // "item:1001_5" becomes Hint{1001, 5}; "item:1001" has one part only and is malformed.
      const auto id = parts.size() == 2 ? Text::ParseInt(Text::Trim(parts[0])) : std::nullopt;
      const auto count = parts.size() == 2 ? Text::ParseInt(Text::Trim(parts[1])) : std::nullopt;
      if (!id || !count) {
        Logging::Error("The condition item wants \"id_count\", not \"{0}\"", value);
        parsed.malformed = true;
        continue;
      }
      list.push_back(std::make_shared<ItemCondition>(Hint{*id, *count}));
    } else if (key == "toplevel") {
      if (auto n = number()) list.push_back(std::make_shared<TopLevelCondition>(*n));
    } else if (const ActivityConditionRule* rule = ActivityFeature::FindCondition(key)) {
      if (auto n = number()) list.push_back(rule->Make(*n));
    } else {
      Logging::Error("{0} 未能正确解析，请与PM确认配置中的condition含义", key);
    }
  }
  return parsed;
}

bool AllReached(const RewardInfo::ConditionList& conditions) {
  // Null entries are passed over, and an empty list counts as reached.
  for (const auto& condition : conditions)
    if (condition && !condition->IsReached()) return false;
  return true;
}

}  // namespace ConditionUtil
