/*
 * Binds the home page's entry to whichever album the manager chooses to show, asking it anew on
 * each call.
 */
#include "activities/collection/CollectionBtn.h"

#include "activities/collection/CollectionActivityManager.h"
#include "activities/core/NewActivityManager.h"
#include "ui/kit/Kit.h"

namespace {

CollectionActivityManager* Album() {
  return NewActivityManager::Instance().GetActivityManagerByType<CollectionActivityManager>(
      NewActivityType::TYPE_COLLECTION);
}

}  // namespace

CollectionBtn::CollectionBtn() : AActivityEnter("Kit/book") { SetCaption(kit::Key("collection_entry")); }

int CollectionBtn::GetActivityId() const {
  const CollectionActivityManager* album = Album();
  const ActivityData* shown = album ? album->GetActivityDataToShow() : nullptr;
  // Falls back to a fixed album, so that callers get a valid id even with nothing to show.
  return shown ? shown->ActivityId : NewActivityId::ID_COLLECTION_LASVEGAS;
}

void CollectionBtn::Refresh() {
  const CollectionActivityManager* album = Album();
  const bool show = album && album->IsShow();
  SetActive(show);
  // Init is skipped while hidden, when GetActivityId could give only the fallback.
  if (show) Init();
}
