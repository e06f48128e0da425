/*
 * Lists the current activities on the events page, several entries to a row. At each show the page
 * fetches and sorts the activities; the list measures each entry's template, packs the entries
 * into rows by width, and builds a row's entries when that row is shown. Activities without a view
 * manager of their own get the generic entry, which counts down to their start or end. The list
 * also holds back its own drags while the pager is still moving.
 */
#include "home/pages/HomePageEvents.h"

#include "activities/core/AActivityBase.h"
#include "activities/core/ActivityClock.h"
#include "activities/core/ActivityData.h"
#include "activities/core/ActivityViewManager.h"
#include "activities/core/NewActivityManager.h"
#include "config/tables/ActivityTables.h"
#include "core/Tools.h"
#include "engine/scene/Templates.h"
#include "engine/widgets/Stack.h"
#include "home/HomePage.h"
#include "home/pager/PageDragController.h"
#include "resources/WzResTool.h"
#include "ui/kit/Kit.h"

REGISTER_TEMPLATE(HomePageEvents, "UIPrefab/Elements/Home/Events/Events");
// Registered under the same key that `EnterUrlOf` falls back to, so the generic entry can be
// instantiated like the others.
REGISTER_TEMPLATE(CommonActivityEnter, ActivityViewManager::kCommonEnter);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 time{0, -70}; } kPlaces;

constexpr float kListWidth = 700, kRowHeight = 190;

int TypeOrder(const ActivityData* data) {
  const DataActivity_Type_List* row = DataActivity_Type_List::Get(data->ActivityType);
  // A type without a table row sorts as order 0.
  return row ? row->order : 0;
}

std::string EnterUrlOf(const ActivityData& data) {
  const AActivityBase* manager = NewActivityManager::Instance().GetActivityManagerByType(data.ActivityType);
  IActivityViewManager* views = manager ? manager->ViewManager() : nullptr;
  // Either missing link, the manager or its view manager, leads to the generic entry.
  return views ? views->GetEnterUrlByActivityId(data.ActivityId) : std::string(ActivityViewManager::kCommonEnter);
}

}  // namespace

// The generic entry

CommonActivityEnter::CommonActivityEnter() : AActivityEnter("Kit/gift_blue") {
  mTime = &kit::TimeTag(*this, "time");
  mTime->Parent()->SetPosition(kPlaces.time);
}

void CommonActivityEnter::SetActivityId(int activityId) {
  // The id is stored before `Init`, which reads the activity's data.
  activityId_ = activityId;
  Init();
}

void CommonActivityEnter::Init() {
  AActivityEnter::Init();
  if (const ActivityData* data = GetActivityData()) SetCaption(kit::Key(data->ActivityName));
}

void CommonActivityEnter::Update() {
  const ActivityData* data = GetActivityData();
  if (!mTime || !data) return;
  const int64_t now = ActivityClock::Now();
  const bool running = data->IsRunning();
  // Counts to the close while the activity runs and to the start before that: at 100 with a close
  // at 160, 60 are left. The floor of 0 keeps a moment already past from giving a negative time.
  const int64_t left = std::max<int64_t>(0, (running ? data->CloseTime() : data->StartTime()) - now);
  kit::SetCaption(*mTime, kit::Key(running ? "activity_ends_in" : "activity_starts_in", Tools::TimeLeftText(left)));
}

// The list

void EventsOSA::SetActivityEnterList(std::vector<ActivityData*> enterList) {
  // The list keeps plain pointers and reads them again when a row is shown, so the activities must
  // outlive it or be replaced by a new list.
  mActivityEnterList = std::move(enterList);
  InitSimpleData();
}

// Makes one hidden instance per url to read its size, and reuses it for later entries. A failed
// instance counts as width 0 and is tried again at the next request.
float EventsOSA::EnterWidth(const std::string& url) {
  Weak<Node>& prefab = mPrefabs[url];
  if (!prefab) {
    Node* instance = WzResTool::InstantiateSync<Node>(url, *this);
    if (!instance) return 0;
    instance->SetActive(false);
    prefab = instance;
  }
  return prefab->Size().x;
}

void EventsOSA::InitSimpleData() {
  mRows.clear();
  const float available = kListWidth;
  EventsCellModel row;
  float width = 0;
  for (ActivityData* data : mActivityEnterList) {
    EventsEnterModel entry{.Data = data, .EnterUrl = EnterUrlOf(*data)};
    const float entryWidth = EnterWidth(entry.EnterUrl);
    width += entryWidth;
    // With entries 300 wide, the third brings the width to 900, over 700. The row of two is closed
    // and the third opens a new one, with the width back at 300.
    if (width > available) {
      mRows.push_back(std::exchange(row, {}));
      width = entryWidth;
    }
    row.EnterList.push_back(std::move(entry));
  }
  // The last row is never closed by the loop, so it is added here.
  if (!row.EnterList.empty()) mRows.push_back(std::move(row));
  // The rows must be complete before this call, since the count is taken now and the callbacks
  // index into them later.
  SetRows({.count = static_cast<int>(mRows.size()),
           .length = [](int) { return kRowHeight; },
           .create =
               [](int, Node& parent) {
                 Node& line = parent.Add("row");
                 line.AddComponent<Stack>(StackLayout{.axis = Axis::Horizontal, .spacing = EnterHorSpacing});
                 return &line;
               },
           .show = [this](int index, Node& line) { UpdateView(line, mRows[index]); },
           .head = HomePage::kTopHeight + 20,
           .tail = HomePage::kListBottom});
}

void EventsOSA::UpdateView(Node& row, const EventsCellModel& model) {
  // The line may have shown another row before, so its old entries go first.
  row.DestroyChildren();
  for (const EventsEnterModel& entry : model.EnterList) {
    Node* instance = WzResTool::InstantiateSync<Node>(entry.EnterUrl, row);
    if (!instance) continue;
    instance->SetActive(true);
    // Only the generic entry is given its activity here; an entry of another class is left as its
    // template made it.
    if (auto* common = instance->Get<CommonActivityEnter>()) common->SetActivityId(entry.Data->ActivityId);
  }
}

bool EventsOSA::OnBeginDrag(const PointerEvent& event) {
  if (mDragController && !mDragController->IsPageChangFinished()) return false;
  return RecyclingList::OnBeginDrag(event);
}

void EventsOSA::OnDisable() {
  // The map is emptied as the measuring instances are destroyed, so the next list measures afresh.
  for (auto& [url, prefab] : std::exchange(mPrefabs, {})) WzResTool::Destroy(prefab.Get());
}

// The page

std::vector<ActivityData*> HomePageEvents::GetActivitySortList() {
  std::vector<ActivityData*> shown = NewActivityManager::Instance().GetShowList();
  // The sort is not stable: activities of equal order may come out in any sequence.
  std::ranges::sort(shown, [](const ActivityData* a, const ActivityData* b) { return TypeOrder(a) < TypeOrder(b); });
  return shown;
}

void HomePageEvents::Build() {
  kit::Backing(*this, kit::Flat({kit::kNight.WithAlpha(0.25f), kit::kNight.WithAlpha(0.55f)}, 0));
  mEventsOSA = &Add<EventsOSA>("list");
  mEventsOSA->SetAnchors(Align::Bottom, Align::Top).SetInsets({-kListWidth / 2, -kListWidth / 2, 0, 0});
  mEventsOSA->SetPageDragController(&Home().DragController());
}

void HomePageEvents::OnPageWillShow() {
  AHomePage::OnPageWillShow();
  // Runs at every show, so activities that opened or closed since the last visit are taken into
  // account.
  mEventsOSA->SetActivityEnterList(GetActivitySortList());
}
