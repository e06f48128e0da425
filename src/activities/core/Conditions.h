#pragma once

#include <string_view>

#include "config/tables/Hint.h"
#include "economy/bag/RewardInfo.h"

// What a step of an activity asks of the player, and what opens an activity type. A condition holds its target only
// and reads the player's value each time it is asked; the scheduler tells the screens when to ask again. A feature
// keeps its own conditions in its folder and declares their keys (ActivityFeature.h).

/// The highest level has reached the target.
class TopLevelCondition : public ICondition {
 public:
  explicit TopLevelCondition(int target) : targetTopLevel(target) {}
  bool IsReached() const override;
  int targetTopLevel;
};

/// As many calendar days have passed since the first login; always true below 1.
class AfterLoginDayCondition : public ICondition {
 public:
  explicit AfterLoginDayCondition(int day) : targetDay(day) {}
  bool IsReached() const override;
  int targetDay;
};

/// The network time is known.
class WebTimeCondition : public ICondition {
 public:
  bool IsReached() const override;
};

/// The bag holds enough of an item, counting time-limited ones that have not expired.
class ItemCondition : public ICondition {
 public:
  explicit ItemCondition(Hint target) : targetHint(target) {}
  bool IsReached() const override { return Cur() >= Target(); }
  int ItemId() const { return targetHint.Id; }
  int Target() const { return targetHint.Num; }
  int Cur() const;
  Hint targetHint;
};

namespace ConditionUtil {

struct Parsed {
  RewardInfo::ConditionList conditions;
  /// A pair had no ":" or a value that is not a number. It was logged and left out, and whoever asked should not
  /// trust the rest: a step with such a rule stays locked.
  bool malformed = false;
};

/// Reads "key:value|key:value": toplevel, item "id_count", and the keys that the activity features declare with their
/// conditions (`ActivityConditionRule`), whose values are numbers. An unknown key is logged and skipped; an empty
/// text has no conditions.
Parsed ParseConditions(std::string_view conditionConfig);

/// True when no condition is unmet.
bool AllReached(const RewardInfo::ConditionList& conditions);

}  // namespace ConditionUtil
