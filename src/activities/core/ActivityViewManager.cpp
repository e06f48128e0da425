#include "activities/core/ActivityViewManager.h"

#include "activities/collection/CollectionPop.h"
#include "activities/core/ActivityTypes.h"
#include "activities/dailygoals/DailyGoalsPop.h"
#include "activities/login/Activity7DaysRewardPop.h"
#include "activities/pass/TravelPassUI.h"
#include "activities/race/DailyRankPanel.h"
#include "activities/race/WeekendRankPanel.h"
#include "activities/weekend/WeekendCollectPop.h"
#include "config/tables/ActivityTables.h"
#include "core/Logging.h"

std::string ActivityViewManager::GetEnterUrlByActivityId(int activityId) {
  const auto* row = DataActivity_List::Get(activityId);
  return row && !row->enter_ui.empty() ? row->enter_ui : kCommonEnter;
}

std::optional<std::type_index> ActivityViewManager::GetPanelTypeByActivityId(int activityId) {
  using namespace NewActivityId;
  // An activity's feature gives its main panel a line here.
  switch (activityId) {
    case ID_7DAYS_REARD:
      return typeid(Activity7DaysRewardPop);
    case ID_DAILY_GOALS:
      return typeid(DailyGoalsPop);
    case ID_COLLECTION_LASVEGAS:
    case ID_COLLECTION_DANUBE:
    case ID_COLLECTION_RIO:
      return typeid(CollectionPop);
    case ID_WEEKCOLLECT_1:
    case ID_WEEKCOLLECT_2:
    case ID_WEEKCOLLECT_3:
      return typeid(WeekendCollectPop);
    case ID_TRAVEL_PASS_1:
      return typeid(TravelPassUI);
    case ID_DAILY_RANK:
      return typeid(DailyRankPanel);
    case ID_WEEKEND_RANK:
      return typeid(WeekendRankPanel);
    default:
      Logging::Error("活动ID为{0}的未获取到对应的主面板，请检查case", activityId);
      return std::nullopt;
  }
}

std::string ActivityViewManager::GetInnerPanelUrlByActivityId(int activityId) {
  const auto* row = DataActivity_List::Get(activityId);
  return row ? row->panel_ui : std::string();
}

std::string ActivityViewManager::GetDetailUrlByDetailId(int detailId) {
  const auto* row = DataActivity_Details::Get(detailId);
  return row ? row->detail_ui : std::string();
}

std::pair<std::string, std::string> ActivityViewManager::GetAutoRewardPanelTranslateId(int activityType) {
  switch (activityType) {
    case NewActivityType::TYPE_DAILY_GOALS:
      return {"reward_title", "reward_text"};
    case NewActivityType::TYPE_TRAVEL_PASS:
      return {"pass_end_title", "pass_end_text"};
    case NewActivityType::TYPE_WEEK_COLLECT:
      return {"weekend_end_title", "weekend_end_text"};
    case NewActivityType::TYPE_COLLECT_LETTER:
      return {"fiesta_end_title", "fiesta_end_text"};
    default:
      // The general texts, rather than no panel for rewards already granted.
      Logging::Error("活动类型为{0}的未获取到对应的自动领奖面板TranslateId，请检查case", activityType);
      return {"reward_title", "reward_text"};
  }
}
