/*
 * Puts an album's entry button on screen, with a caption counting down to the close and effects
 * that follow the state of the grand prize. The container makes one button per activity id and
 * hands it the id, which sets up the picture, the listeners and the effects. After that, activity
 * events refresh the button, while Update rewrites the caption at intervals. Disabling it drops
 * the listeners, and Init is what adds them.
 */
#include "activities/collection/CollectionEnter.h"

#include "activities/collection/CollectionActivityManager.h"
#include "activities/collection/CollectionTheme.h"
#include "activities/core/ActivityClock.h"
#include "activities/core/NewActivityManager.h"
#include "core/EventCenter.h"
#include "core/Tools.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/notice/RedNotice.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 finishEffect{0, 9}; } kPlaces;

// Can be null, so RefreshEffects treats a missing manager as no guide and no prize.
CollectionActivityManager* Album() {
  return NewActivityManager::Instance().GetActivityManagerByType<CollectionActivityManager>(
      NewActivityType::TYPE_COLLECTION);
}

bool IsAlbum(const ActivityData* activity) {
  return activity && activity->ActivityType == NewActivityType::TYPE_COLLECTION;
}

}  // namespace

CollectionEnter::CollectionEnter() : AActivityEnter("Kit/book") {
  mIcon = &GetIcon();
  mFinishEffect = &kit::Rays(Face(), 190);
  mFinishEffect->SetSiblingIndex(0);
  mFinishEffect->SetPosition(kPlaces.finishEffect).SetActive(false);
  // Turns the icon back upright, since "show1" may be left in the middle of a tilt.
  AddClip(*mIcon, "idel", [this](Tween clip) { clip.Append(Tween::Rotate(*mIcon, 0, 0.1s)); });
  // One round lasts 1.8 seconds. The middle swing covers 16 degrees, twice the others, and so gets
  // twice the time.
  AddClip(*mIcon, "show1", [this](Tween clip) {
    clip.Append(Tween::Rotate(*mIcon, 8, 0.15s))
        .Append(Tween::Rotate(*mIcon, -8, 0.3s))
        .Append(Tween::Rotate(*mIcon, 0, 0.15s))
        .AppendInterval(1.2s)
        .SetLoops(-1);
  });
  AddClip(Face(), "firstShow", [this](Tween clip) {
    clip.Append(Tween::Scale(Face(), 1, 0.5s).From(0.2f).SetEase(Ease::OutBack))
        .Append(Tween::Punch(Face(), 0.15f, 0.4s));
  });
  AddClip(Face(), "finishShow", [this](Tween clip) { clip.Append(Tween::Punch(Face(), 0.18f, 0.5s)); });
}

// The id must be stored before Init, which looks up the theme's picture by it.
void CollectionEnter::SetActivityId(int id) {
  activityId = id;
  Init();
}

void CollectionEnter::Init() {
  AActivityEnter::Init();
  mIcon->SetPicture(fmt::format("Collection/{0}/stamp", GetCollectionTheme(activityId).name));
  // Init can run again on the same button, so old listeners go first; otherwise each event would
  // be handled several times.
  EventCenter::RemoveListeners(this);
  lastUpdateTime = 0;
  RefreshTimeContainer();
  const auto onOpenOrClose = [this](const EventObj& event) {
    const auto* activity = event.Param1.If<ActivityData*>();
    if (activity && IsAlbum(*activity)) RefreshTimeContainer();
  };
  EventCenter::AddListener(EventKeys::EventOnActivityOpen, this, onOpenOrClose);
  EventCenter::AddListener(EventKeys::EventOnActivityClose, this, onOpenOrClose);
  EventCenter::AddListener(EventKeys::EventOnActivityRewarded, this, [this](const EventObj& event) {
    const auto* detail = event.Param1.If<ActivityDetail*>();
    if (detail && IsAlbum(&(*detail)->GetActivityData())) RefreshEffects();
  });
  RefreshEffects();
}

// Writes the fixed caption only when there is no running activity, a case in which Update leaves
// the text alone. Otherwise the zeroed time makes the next Update write the countdown at once.
void CollectionEnter::RefreshTimeContainer() {
  const ActivityData* activity = GetActivityData();
  if (!activity || activity->IsOver()) SetCaption(kit::Key("collection_entry"));
  lastUpdateTime = 0;
}

void CollectionEnter::RefreshEffects() {
  CollectionActivityManager* album = Album();
  const bool needGuide = album && album->NeedGuideActivityEnter();
  const ActivityDetail* head = album ? album->GetHeadDetail() : nullptr;
  // Claim means the grand prize is won but not yet taken; once it is taken, the rays and the
  // swinging stop.
  const bool finished = head && head->Status == RewardStatus::Claim;
  mFinishEffect->SetActive(finished);
  PlayClip(*mIcon, finished ? "show1" : "idel");
  if (!finished && !needGuide) return;
  // Taps are blocked while the face animates, and the clip's callback allows them again. The
  // guide's clip wins if both apply.
  SetInteractable(false);
  PlayClip(Face(), needGuide ? "firstShow" : "finishShow", [this] { SetInteractable(true); });
}

void CollectionEnter::Update() {
  const ActivityData* activity = GetActivityData();
  if (!activity || activity->IsOver()) return;
  const int64_t now = GetActivityBase() ? GetActivityBase()->Now() : ActivityClock::Now();
  // Zero stands for "not written yet" and skips the wait.
  if (lastUpdateTime > 0 && now - lastUpdateTime < stepTime) return;
  lastUpdateTime = now;
  SetCaption(Tools::TimeLeftText(activity->DurCloseTime() - now));
}

void CollectionEnter::OnDisable() {
  AActivityEnter::OnDisable();
  EventCenter::RemoveListeners(this);
  // A clip cut short by disabling may not reach its callback, which would leave the button
  // blocked.
  SetInteractable(true);
}

void CollectionEnter::OnEnterSuccess() {
  // Read before the base handles the entry, so that the log tells the notice as it stood at the
  // tap: 1 with a notice, 2 without.
  const bool notice = GetRedNotice().IsNotice();
  AActivityEnter::OnEnterSuccess();
  Analysis::Logger::Log("collection_open", {{"col_type", notice ? 1 : 2}});
}

CollectionEnterCon::CollectionEnterCon() { SetSize({124, 128}); }

// Compares ids, not pointers. A new id replaces the button, a known one only sets the existing
// button up afresh, and null leaves everything as it is.
void CollectionEnterCon::ShowActivityData(ActivityData* activity) {
  if (!activity) return;
  if (!showingActivityData || showingActivityData->ActivityId != activity->ActivityId) {
    showingActivityData = activity;
    LoadEnter();
  } else if (collectionEnter) {
    collectionEnter->SetActivityId(activity->ActivityId);
  }
}

// Does nothing if the button already serves this id. Otherwise the old button is destroyed before
// its successor is added, and the new one stays without picture or listeners until it gets its id.
void CollectionEnterCon::LoadEnter() {
  if (!showingActivityData) return;
  if (collectionEnter && collectionEnter->GetActivityId() == showingActivityData->ActivityId) return;
  if (collectionEnter) collectionEnter->Destroy();
  // Named as the home page's other entries are, after what they open.
  collectionEnter = &Add<CollectionEnter>("collection");
  collectionEnter->SetActivityId(showingActivityData->ActivityId);
}
