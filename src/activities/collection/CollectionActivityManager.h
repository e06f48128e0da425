#pragma once

#include <optional>
#include <string>
#include <vector>

#include "activities/core/AActivityBase.h"
#include "activities/core/ActivityViewManager.h"
#include "config/tables/ItemTables.h"
#include "platform/Fields.h"
#include "platform/Json.h"
#include "save/LocalDataModule.h"

/// Its row of activity_type_list, and the activities of the type that the code names.
namespace NewActivityType {
inline constexpr int TYPE_COLLECTION = 103;
}  // namespace NewActivityType
namespace NewActivityId {
inline constexpr int ID_COLLECTION_LASVEGAS = 1003;
inline constexpr int ID_COLLECTION_DANUBE = 1023;
inline constexpr int ID_COLLECTION_RIO = 1033;
}  // namespace NewActivityId

struct EventObj;

/// The collection screens' events on the bus.
enum class CollectionActivityEvent {
  /// Param1 the ActivityDetail, Param2 whether its reward status changed.
  DetailConditionChange,
};

/// Pieces of a collection that the album has not shown yet: one entry for each collection.
struct CollectionProgressEntry {
  int Item1 = 0;  ///< detail id
  int Item2 = 0;  ///< pieces added since the player last opened the collection (the "new" offset)
  int Item3 = 0;  ///< pieces added that the album has not animated yet
  FIELDS(CollectionProgressEntry, Item1, Item2, Item3)
};

/// The souvenir album (type 103; activities 1003, 1023 and 1033, one for each theme). Pieces of kind COLLECTION come
/// out of gift boxes while an album runs; each collection is a step that asks for a number of one piece, and the first
/// step, the head, is the reward for the whole album. The album remembers the pieces the player has not looked at yet,
/// changes pieces beyond a collection's need into coins, and hands each step's claimed flag to the user-data sync.
/// Its data outlives the run, so that an ended album can still be shown.
class CollectionActivityManager : public AActivityBase, public ILocalDataModule {
 public:
  static constexpr std::string_view ModuleKey = "ActivityCollection";
  static constexpr std::string_view HasGuideEnter = "HasGuideEnter";
  static constexpr std::string_view ProgressLastValueKey = "ProgressLastValueKey";
  static constexpr std::string_view ProgressAddedButNotConfirmDetailsKey = "ProgressAddedButNotConfirmDetails";
  static constexpr int Rewarded = 1;
  static constexpr int NotRewarded = 0;
  static constexpr std::string_view kExchangeSource = "collection_exchange";

  CollectionActivityManager() : AActivityBase(std::string(ModuleKey), NewActivityType::TYPE_COLLECTION) {}
  ~CollectionActivityManager() override;

  void OnRegistSuccess() override;
  void OnActivityDetailRewarded(ActivityDetail& detail) override;
  void OnActivityDetailConditionChange(ActivityDetail& detail, bool statusChanged) override;
  bool IsActivityOverClearData() const override { return false; }
  /// The three albums take turns by the table's calendar. Started afresh when the album opens for a player, the ones
  /// waiting for their turn would all run at once, and only the first of them would ever be shown.
  bool IsDynamicDurTimeActivity() const override { return false; }
  bool IsShow() const override { return GetActivityDataToShow() != nullptr; }
  void AfterActivityConfigOverrideSuccess() override {}

  DataValueType ValueType() const override { return DataValueType::Int; }
  LocalData GetLocalData() override;

  /// The first step of the nearest activity, else of the last; null without activities.
  ActivityDetail* GetHeadDetail() const;
  /// The album the home page shows: one of which a piece was ever received, the running one first.
  ActivityData* GetActivityDataToShow() const;
  bool NeedGuideActivityEnter() const { return !GetData<bool>(HasGuideEnter, false); }
  void SetNeedGuideActivityEnter(bool need) { SaveData(HasGuideEnter, !need); }

  /// The step's first reward that is a piece.
  static const DataItem* GetDetailCollection(const ActivityDetail& detail);
  /// The step's rewards without its pieces.
  static std::vector<Hint> GetRewardsExceptCollectionToShow(const ActivityDetail& detail);
  /// The text id that cheers the player on at the count of this piece now held; empty when none fits.
  static std::optional<std::string> GetCollectionEncourageKey(int itemId);
  ActivityDetail* GetActivityDetailByItemId(int itemId) const;
  /// Changes pieces beyond the collection's need into coins, rewriting `reward`; every piece of an album that has
  /// ended. `leftCount`: pieces of the same item shown after this one, which stay in the bag for their own rows.
  bool CheckRewardExchange(Hint& reward, int leftCount);

  bool IsCollectionDetailWaitClick(int detailId) const;
  void OnCollectionDetailProgressed(int detailId);
  void OnCollectionDetailClickedCaseWaitClick(int detailId);
  int GetCollectionDetailNewOffset(int detailId) const;
  int GetCollectionProgressValueOffset(int detailId) const;
  static std::string GetCollectionLastProgressValue(int detailId);
  /// Whether a piece of the step was ever received.
  static bool MatchFunc(const ActivityDetail& detail);
  void UploadActivityDetailStatus(const ActivityDetail* detail);

  const std::vector<CollectionProgressEntry>& ProgressAddedButNotConfirmDetails() const { return unconfirmed_; }

 private:
  void GotGiftOpenResults(const EventObj& event);
  CollectionProgressEntry* FindEntry(int detailId);
  const CollectionProgressEntry* FindEntry(int detailId) const;
  void SaveEntries() { SaveData(ProgressAddedButNotConfirmDetailsKey, unconfirmed_); }

  std::vector<CollectionProgressEntry> unconfirmed_;
};

/// The album's views, and the rules page of each theme.
class CollectionActivityViewManager : public ActivityViewManager {
 public:
  static std::optional<std::string> GetCollectionTipUrl(int activityId);
};
