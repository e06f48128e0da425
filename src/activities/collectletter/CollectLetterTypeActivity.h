#pragma once

#include "activities/core/AActivityBase.h"

/// Its row of activity_type_list, and the activities of the type that the code names.
namespace NewActivityType {
inline constexpr int TYPE_COLLECT_LETTER = 501;
}  // namespace NewActivityType
namespace NewActivityId {
inline constexpr int ID_COLLECT_LETTER_1 = 5011;
}  // namespace NewActivityId

/// Collect letters (type 501, activity 5011): while a run is open, each new word that holds one of the current
/// language's letters scores a point; the points fill the run's stages in turn, and the home page claims each stage
/// that a won level completed. A run's close forgets its progress.
class CollectLetterTypeActivity : public AActivityBase {
 public:
  static constexpr std::string_view ModuleKey = "collect_letter";

  CollectLetterTypeActivity() : AActivityBase(std::string(ModuleKey), NewActivityType::TYPE_COLLECT_LETTER) {}

  void OnRegistSuccess() override;
  void OnActivityNatureClosed(ActivityData& activity, int times) override;
  void OnActivityOpen(ActivityData& activity) override;
  void OnActivityDetailRewarded(ActivityDetail& detail) override;
  void OnActivityClose(ActivityData& activity) override;
  bool IsActivityCloseResetRewardedStatus() const override { return true; }
  /// A stage's reward that its flight left waiting, as a kill before it came does, flies at the home page's next look
  /// while the entry is there to fly it.
  bool ShowsOwnScreenRewards() const override;
  /// The stages hold the records that an override replaced, so they are built again.
  void AfterActivityConfigOverrideSuccess() override;

  ActivityData* currentActivity() const { return GetNearlyActivity(); }
  bool IsAcRunning() const;
  bool CanShowEnterBtn() const { return IsAcRunning(); }

  /// Forgets the closed run's words, score, stages and animations, and has the manager start over.
  void ResetLocalData();
};
