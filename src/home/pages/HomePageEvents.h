#pragma once

#include "activities/core/AActivityEnter.h"
#include "engine/widgets/RecyclingList.h"
#include "home/pager/AHomePage.h"

class ActivityData;
class PageDragController;

/// An activity's entry that shows no more than its name and its time: to its close while it runs, else to its start.
class CommonActivityEnter : public AActivityEnter {
 public:
  CommonActivityEnter();

  void SetActivityId(int activityId);
  int GetActivityId() const override { return activityId_; }
  void Init() override;

 protected:
  void Update() override;

 private:
  Label* mTime = nullptr;
  int activityId_ = 0;
};

/// The entries of the activities that show now, packed left to right into rows as wide as the page.
class EventsOSA : public RecyclingList {
 public:
  struct EventsEnterModel {
    ActivityData* Data = nullptr;
    std::string EnterUrl;
  };
  struct EventsCellModel {
    std::vector<EventsEnterModel> EnterList;
  };

  static constexpr float EnterHorSpacing = 24;

  void SetActivityEnterList(std::vector<ActivityData*> enterList);
  void SetPageDragController(PageDragController* controller) { mDragController = controller; }
  /// Packs the entries into rows.
  void InitSimpleData();
  const std::vector<EventsCellModel>& Rows() const { return mRows; }

 protected:
  bool OnBeginDrag(const PointerEvent& event) override;
  void OnDisable() override;

 private:
  /// The entry's width, from a hidden instance of its template; 0 when it cannot be built.
  float EnterWidth(const std::string& url);
  void UpdateView(Node& row, const EventsCellModel& model);

  std::vector<ActivityData*> mActivityEnterList;
  std::vector<EventsCellModel> mRows;
  std::map<std::string, Weak<Node>> mPrefabs;
  PageDragController* mDragController = nullptr;
};

/// The events page of the home screen: the entries of the running activities. The home builds it only when its page
/// list holds it.
class HomePageEvents : public AHomePage {
 public:
  HomePageEvents() : AHomePage(HomePageType::Events) {}

  /// The shown activities, by the order of their types.
  static std::vector<ActivityData*> GetActivitySortList();

 protected:
  void Build() override;
  void OnPageWillShow() override;

 private:
  EventsOSA* mEventsOSA = nullptr;
};
