#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <utility>

/// Where an activity's views are: its home entry, its main panel, its inner panel and its steps' views, and the
/// texts of the panel that shows a close's grants. Every manager holds one (NewActivityManager gives it).
class IActivityViewManager {
 public:
  virtual ~IActivityViewManager() = default;

  virtual std::string GetEnterUrlByActivityId(int activityId) = 0;
  /// None, logged, for an activity without a main panel.
  virtual std::optional<std::type_index> GetPanelTypeByActivityId(int activityId) = 0;
  virtual std::string GetInnerPanelUrlByActivityId(int activityId) = 0;
  virtual std::string GetDetailUrlByDetailId(int detailId) = 0;
  /// (title, text) translate ids.
  virtual std::pair<std::string, std::string> GetAutoRewardPanelTranslateId(int activityType) = 0;
};

/// What the tables and the panel list say.
class ActivityViewManager : public IActivityViewManager {
 public:
  static constexpr const char* kCommonEnter = "UIPrefab/Elements/Home/Events/Elements/CommonActivityEnterFull";

  std::string GetEnterUrlByActivityId(int activityId) override;
  std::optional<std::type_index> GetPanelTypeByActivityId(int activityId) override;
  std::string GetInnerPanelUrlByActivityId(int activityId) override;
  std::string GetDetailUrlByDetailId(int detailId) override;
  std::pair<std::string, std::string> GetAutoRewardPanelTranslateId(int activityType) override;
};

class ActivityData;
class ActivityDetail;

/// A panel that shows one activity, told which right after it opens.
class IActivityDataView {
 public:
  virtual ~IActivityDataView() = default;
  virtual void OnActivityRefresh(ActivityData& activityData) = 0;
};

/// A view of one step.
class IActivityDetailView {
 public:
  virtual ~IActivityDetailView() = default;
  virtual void OnDetailRefresh(ActivityDetail& detail) = 0;
};
