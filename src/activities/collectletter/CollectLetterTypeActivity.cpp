/*
 * Follows the life of a run: opening counts it, and both ways of closing wipe its progress through
 * ResetLocalData. The progress itself lives in DCollectLetter, which CollectLetterManager reads
 * again on OnDataReset and after a config override.
 */
#include "activities/collectletter/CollectLetterTypeActivity.h"

#include <fmt/format.h>

#include "activities/collectletter/CollectLetterEvent.h"
#include "activities/collectletter/CollectLetterManager.h"
#include "activities/collectletter/DCollectLetter.h"
#include "core/EventCenter.h"
#include "save/DPlayData.h"

void CollectLetterTypeActivity::OnRegistSuccess() {
  AActivityBase::OnRegistSuccess();
  CollectLetterTool::Log("registered");
}

void CollectLetterTypeActivity::OnActivityNatureClosed(ActivityData& activity, int times) {
  AActivityBase::OnActivityNatureClosed(activity, times);
  ResetLocalData();
}

void CollectLetterTypeActivity::OnActivityOpen(ActivityData& activity) {
  AActivityBase::OnActivityOpen(activity);
  auto& saved = DCollectLetter::Instance();
  const auto [lastTimes, count] = saved.UserTimes();
  // -1 stands for no run recorded yet. With {3, 1} saved, opening run 4 stores {4, 2}, while
  // opening run 3 again changes nothing.
  if (lastTimes == -1) {
    saved.SetUserTimes(activity.ActivityTimes, 1);
  } else if (activity.ActivityTimes != lastTimes) {
    saved.SetUserTimes(activity.ActivityTimes, count + 1);
  }
  // From here on, only levels passed during a run raise the progress on the home page.
  if (saved.CheckLevel() == 1) saved.SetCheckLevel(DPlayData::Instance().TopLevel());
}

void CollectLetterTypeActivity::OnActivityDetailRewarded(ActivityDetail& detail) {
  AActivityBase::OnActivityDetailRewarded(detail);
  CollectLetterTool::Log(fmt::format("rewarded {0}", detail.DetailId));
}

void CollectLetterTypeActivity::OnActivityClose(ActivityData& activity) {
  AActivityBase::OnActivityClose(activity);
  ResetLocalData();
}

void CollectLetterTypeActivity::AfterActivityConfigOverrideSuccess() { CollectLetterManager::Instance().Init(); }

bool CollectLetterTypeActivity::ShowsOwnScreenRewards() const {
  // After the last stage's claim the entry is gone for the run.
  return CollectLetterManager::Instance().Switch() && !DCollectLetter::Instance().AnimLastClaimFinish();
}

// GetNearlyActivity may answer null or a run that has not begun, hence the two checks beside
// IsOpen().
bool CollectLetterTypeActivity::IsAcRunning() const {
  const ActivityData* nearly = GetNearlyActivity();
  return IsOpen() && nearly && nearly->IsRunning();
}

void CollectLetterTypeActivity::ResetLocalData() {
  // The save is cleared before the event, because the manager answers it with Init, which reads
  // the save.
  DCollectLetter::Instance().ResetRun();
  EventCenter::Send(CollectLetterEvent::OnDataReset);
}
