#include "activities/core/Conditions.h"

#include "activities/core/ActivityTypes.h"
#include "activities/core/IRankActivity.h"
#include "activities/core/NewActivityManager.h"
#include "activities/dailygoals/DailyGoalsActivityManager.h"
#include "activities/login/Activity7DayRewardManager.h"
#include "activities/pass/TravelPassManager.h"
#include "core/Dates.h"
#include "core/Logging.h"
#include "core/WebTime.h"
#include "economy/bag/BagManager.h"
#include "platform/Text.h"
#include "profile/profile/PersonalInformationManager.h"
#include "save/DPlayData.h"
#include "save/DUser.h"

namespace {

template <class Manager>
Manager* Registered(int type) {
  return NewActivityManager::Instance().GetActivityManagerByType<Manager>(type);
}

const IRankActivity* Race(int type) {
  return dynamic_cast<const IRankActivity*>(NewActivityManager::Instance().GetActivityManagerByType(type));
}

std::string PlayerRoleId() { return PersonalInformationManager::Instance().GetUserId(); }

}  // namespace

bool TopLevelCondition::IsReached() const {
  return targetTopLevel >= 0 && DPlayData::Instance().TopLevel() >= targetTopLevel;
}

bool AfterLoginDayCondition::IsReached() const {
  if (targetDay < 1) return true;
  return Dates::DaysBetween(DUser::Instance().FirstLoginTime(), Clock::UnixSeconds()) >= targetDay;
}

bool WebTimeCondition::IsReached() const { return WebTime::Now().has_value(); }

int ItemCondition::Cur() const { return BagManager::Instance().GetItemNum(targetHint.Id, true, false); }

bool LoginDaysCondition::IsReached() const {
  const auto* login = Registered<Activity7DayRewardManager>(NewActivityType::TYPE_7DAYS_LOGIN);
  return login && login->GetLoginDays() >= loginDays;
}

bool TodayTopLevelCondition::IsReached() const {
  const auto* goals = Registered<DailyGoalsActivityManager>(NewActivityType::TYPE_DAILY_GOALS);
  return goals && goals->GetDailyTopLevel() >= todayTopLevel;
}

bool TravelPassScoreCondition::IsReached() const {
  const int current = TravelPassManager::Instance().score();
  return score >= 0 && current >= score;
}

bool DailyRankCondition::IsReached() const {
  const IRankActivity* race = Race(NewActivityType::TYPE_DAILY_RANK);
  return race && race->GetRoleRank(PlayerRoleId()) == Rank;
}

bool WeekendRankCondition::IsReached() const {
  const IRankActivity* race = Race(NewActivityType::TYPE_WEEKEND_RANK);
  return race && race->IsRankFinish() && race->GetRoleRank(PlayerRoleId()) == Rank;
}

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
    const auto number = [&]() -> std::optional<int> {
      auto result = Text::ParseInt(value);
      if (!result) {
        Logging::Error("The condition {0} wants a number, not \"{1}\"", key, value);
        parsed.malformed = true;
      }
      return result;
    };
    auto& list = parsed.conditions;
    if (key == "item") {
      const auto parts = Text::Split(value, '_');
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
    } else if (key == "dailyLevel") {
      if (auto n = number()) list.push_back(std::make_shared<TodayTopLevelCondition>(*n));
    } else if (key == "loginDays") {
      if (auto n = number()) list.push_back(std::make_shared<LoginDaysCondition>(*n));
    } else if (key == "pass_points") {
      if (auto n = number()) list.push_back(std::make_shared<TravelPassScoreCondition>(*n));
    } else if (key == "score") {
      if (auto n = number()) list.push_back(std::make_shared<CollectLetterCondition>(*n));
    } else if (key == "dailyRank") {
      if (auto n = number()) list.push_back(std::make_shared<DailyRankCondition>(*n));
    } else if (key == "weekendRank") {
      if (auto n = number()) list.push_back(std::make_shared<WeekendRankCondition>(*n));
    } else {
      Logging::Error("{0} 未能正确解析，请与PM确认配置中的condition含义", key);
    }
  }
  return parsed;
}

bool AllReached(const RewardInfo::ConditionList& conditions) {
  for (const auto& condition : conditions)
    if (condition && !condition->IsReached()) return false;
  return true;
}

}  // namespace ConditionUtil
