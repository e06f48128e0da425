// The souvenir album as the activity framework knows it.
#include "activities/collection/CollectionActivityGiftOpenModifier.h"
#include "activities/collection/CollectionActivityManager.h"
#include "activities/collection/CollectionDetailShow.h"
#include "activities/collection/CollectionEnter.h"
#include "activities/collection/CollectionIds.h"
#include "activities/collection/CollectionPop.h"
#include "activities/collection/CollectionPops.h"
#include "activities/core/ActivityFeature.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "config/ItemId.h"
#include "config/tables/ItemTables.h"
#include "config/topics/CustomOverrides.h"
#include "config/topics/QvConfigManager.h"
#include "core/PopIdDef.h"
#include "economy/bag/GiftOpenManager.h"
#include "engine/Timer.h"
#include "ui/guide/GuidePanelTool.h"
#include "ui/panel/UIManager.h"
#include "ui/popups/PopOperationManager.h"

namespace {

// Looked up anew at each use instead of being kept, so it follows what the framework holds at that
// moment. It can be null, and the code here that uses its members tests it first.
CollectionActivityManager* Album() {
  return NewActivityManager::Instance().GetActivityManagerByType<CollectionActivityManager>(
      NewActivityType::TYPE_COLLECTION);
}

// The cast relies on the registration below, whose `.Init` makes this node a CollectionEnterCon.
// With no album to show, the slot is switched off and still handed null, so that it is told the
// former activity is gone.
void RefreshEntry(Node& entry, const Owner*) {
  auto& slot = static_cast<CollectionEnterCon&>(entry);
  const auto* album = Album();
  ActivityData* shown = album ? album->GetActivityDataToShow() : nullptr;
  slot.SetActive(shown != nullptr);
  slot.ShowActivityData(shown);
}

// The hierarchy test matters as well as the null test: a slot can be on the page and still be
// hidden by a parent, and the guide would then point at nothing visible.
bool CanGuideEnter(Node& page) {
  const auto* slot = page.Find<CollectionEnterCon>("collection_slot");
  const auto* album = Album();
  return slot && slot->IsActiveInHierarchy() && album && album->NeedGuideActivityEnter();
}

// Runs as one step of the home page's pop-up queue. A way out that shows no guide calls TryShow()
// itself, and a guide that is shown does so from `onLeave`; a new exit must do the same, or the
// queue stops here.
void GuideEnter(Node& page) {
  auto* album = Album();
  if (!album) return PopOperationManager::Instance().TryShow();
  // Cleared before the wait, so that CanGuideEnter() does not offer the guide again while this one
  // is pending. It is set back below when a panel is in the way.
  album->SetNeedGuideActivityEnter(false);
  // The entry is made with the home page's refresh; the guide waits for it.
  Timer::EndOfFrame(page.WhileEnabled(), [&page, album] {
    // Found here and not before the wait, because the refresh in between may make the entry.
    auto* slot = page.Find<CollectionEnterCon>("collection_slot");
    CollectionEnter* enter = slot ? slot->Enter() : nullptr;
    if (!enter || !enter->IsActiveInHierarchy()) return PopOperationManager::Instance().TryShow();
    // Not over a pop-up the player opened meanwhile, whose taps the veil would keep: it comes at a later visit.
    if (UI().GetPanelCountBaseOnLayer(PanelLayer::Home) > 0) {
      album->SetNeedGuideActivityEnter(true);
      return PopOperationManager::Instance().TryShow();
    }
    auto* guide = UI().ShowPanel<GuidePanelTool>();
    if (!guide) return PopOperationManager::Instance().TryShow();
    // The tap goes through to the entry, which opens the album; the guide just goes. The hand shows the way too.
    guide->Guide(
        enter, {.owner = &page, .targetDeepMask = true, .onLeave = [] { PopOperationManager::Instance().TryShow(); }});
    guide->TipWithArrow()
        .SetArrowTarget(enter->Target(), GuidePanelTipWithArrow::ArrowDirection::Right)
        .SetArrowOffset(-10, -15);
  });
}

/// A souvenir's pieces out of a gift box, in their album's row; the collections that they complete are claimed once
/// the box is closed.
class PiecesShow final : public GiftRewardShow {
 public:
  explicit PiecesShow(Node& displays) : view_(displays.Add<CollectionRewardDetailShow>("collection")) {}

  Node& View() override { return view_; }
  std::optional<int> Show(const Hint& hint, int later) override;
  void PlayShow(Action onEnd) override {
    // Both tweens start together; the end is reported by the progress tween alone.
    view_.DoStarTween();
    view_.DoProgressTween(std::move(onEnd));
  }
  // The exchange leaves the list empty, so a second call has nothing to show again.
  void Closed() override { CollectionFinishPop::ShowQueue(std::exchange(finished_, {})); }

 private:
  CollectionRewardDetailShow& view_;
  std::vector<ActivityDetail*> finished_;
};

// Returns nullopt for a hint that is no piece of a known collection, 0 for a piece that is kept,
// and the exchanged amount for one that is paid out.
std::optional<int> PiecesShow::Show(const Hint& hint, int later) {
  const DataItem* item = DataItem::Get(hint.Id);
  auto* album = Album();
  ActivityDetail* detail =
      item && item->type == EnumItemType::COLLECTION && album ? album->GetActivityDetailByItemId(hint.Id) : nullptr;
  if (!detail) return std::nullopt;
  view_.RefreshDetail(*detail, hint.Num, later);
  if (const auto* condition = detail->GetCondition<ItemCondition>()) {
    // Finds the hint that crosses the target. With a target of 5, 7 pieces held, a hint of 2 and 1
    // still to come, the count goes from 4 to 6 and the collection is queued; the last piece goes
    // from 6 to 7 and does not queue it twice.
    const int shownBefore = condition->Cur() - later;
    if (shownBefore >= condition->Target() && shownBefore - hint.Num < condition->Target() &&
        detail->Status == RewardStatus::Claim)
      finished_.push_back(detail);
  }
  view_.SetActive(true);
  // A copy, as the hint is const and the amount is read back after the call.
  Hint exchanged = hint;
  if (!album->CheckRewardExchange(exchanged, later)) return 0;
  view_.ShowExchange(exchanged.Num);
  return exchanged.Num;
}

// The remote values restyle the album that runs now or next.
const bool kNearestCollectionGiven = [] {
  // Registered during static initialisation, but the manager is looked up when the source is
  // asked, not now.
  SetNearestCollectionSource([]() -> std::optional<NearestCollection> {
    const auto* manager = NewActivityManager::Instance().GetActivityManagerByType(NewActivityType::TYPE_COLLECTION);
    const ActivityData* activity = manager ? manager->GetNearlyActivity() : nullptr;
    if (!activity) return std::nullopt;
    NearestCollection collection{activity->ActivityId, {}};
    // Starts at 1 and so leaves out the first detail: four details give three ids, and one or none
    // gives an empty list.
    for (std::size_t i = 1; i < activity->Details.size(); ++i)
      collection.detailIds.push_back(activity->Details[i]->DetailId);
    return collection;
  });
  return true;
}();

}  // namespace

REGISTER_ACTIVITY(
    Collection, .Type = NewActivityType::TYPE_COLLECTION, .Manager = ActivityFeature::Make<CollectionActivityManager>,
    .ViewManager = ActivityFeature::Make<CollectionActivityViewManager>, .MainPanel = typeid(CollectionPop),
    .Home = HomeEntry{.Side = HomeSide::Left,
                      .Slot = 50,
                      .Init = [](Node& side) -> Node& { return side.Add<CollectionEnterCon>("collection_slot"); },
                      .Refresh = RefreshEntry,
                      .RefreshOn = {CollectionActivityEvent::DetailConditionChange},
                      .RefreshOnRuns = HomeRuns::Any},
    .HomePops = {{PopIdDef::GuideCollectionEnter, CanGuideEnter, GuideEnter}},
    .GiftOpenModifier = [] { return std::make_unique<CollectionActivityGiftOpenModifier>(); },
    .TopicFetched =
        [](const QvTopicData& topic) {
          // Compared by address: this has to be the config manager's own topic object, not an
          // equal copy.
          if (&topic != &QvConfigManager::Instance().QvCfgCollectionExperience) return;
          if (auto* modifier = GiftOpenManager::Instance().GetModifier<CollectionActivityGiftOpenModifier>())
            modifier->InitExperienceModifier();
        },
    .DataModuleSlot = 20, .DataModule = []() -> ILocalDataModule* { return Album(); },
    .WinScreen = {.GiftRewards = [](Node& displays) -> std::unique_ptr<GiftRewardShow> {
      return std::make_unique<PiecesShow>(displays);
    }});
