/*
 * Finds an activity's views from the activity tables and from the feature that declares the
 * activity's type. Nothing is cached: each call looks its row or feature up again. A lookup that
 * fails still gives an answer the caller can use, be it the common entry, an empty text, no panel
 * or the general texts.
 */
#include "activities/core/ActivityViewManager.h"

#include "activities/core/ActivityFeature.h"
#include "config/tables/ActivityTables.h"
#include "core/Logging.h"

std::string ActivityViewManager::GetEnterUrlByActivityId(int activityId) {
  const auto* row = DataActivity_List::Get(activityId);
  // A missing row and a row with a blank enter_ui end alike, in the common entry.
  return row && !row->enter_ui.empty() ? row->enter_ui : kCommonEnter;
}

std::optional<std::type_index> ActivityViewManager::GetPanelTypeByActivityId(int activityId) {
  // Every activity of a type opens the main panel that its feature declares.
  const auto* row = DataActivity_List::Get(activityId);
  // A missing row, a type without a feature and a feature without a MainPanel all reach the same
  // log line below.
  const ActivityFeature* feature = row ? ActivityFeature::OfType(row->activity_type) : nullptr;
  if (feature && feature->MainPanel) return feature->MainPanel;
  Logging::Error("活动ID为{0}的未获取到对应的主面板，请检查case", activityId);
  return std::nullopt;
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
  const ActivityFeature* feature = ActivityFeature::OfType(activityType);
  if (feature && feature->AutoRewardTexts) return *feature->AutoRewardTexts;
  // The general texts, rather than no panel for rewards already granted.
  Logging::Error("活动类型为{0}的未获取到对应的自动领奖面板TranslateId，请检查case", activityType);
  return {"reward_title", "reward_text"};
}
