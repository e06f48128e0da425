/*
 * Update compares the stored version and the stores with the running application and leaves before
 * loading the shipped configuration when nothing calls for it. Otherwise the upgrade runs first,
 * and a first launch then draws local test cases from the same configuration.
 */
#include "remoteconfig/sdk/update/LocalConfigUpdateMgr.h"

#include "remoteconfig/sdk/update/LocalTestCaseUpdater.h"
#include "remoteconfig/sdk/update/UpgradeUpdater.h"

namespace remoteconfig {

void LocalConfigUpdateMgr::Update() {
  // A version that is missing or 0 counts as a first launch.
  const bool firstLaunch = settings_.Get(settings::LastAppVersion).value_or(0) == 0;
  if (!firstLaunch && !IsVersionChanged() && !AreStoresIncomplete()) return;
  const LocalConfig shipped = localConfig_.GetLocalConfig();
  UpgradeUpdater(Services(), shipped).Update();
  if (firstLaunch) LocalTestCaseUpdater(Services(), shipped).Update();
}

bool LocalConfigUpdateMgr::IsVersionChanged() const {
  const PlatformFacts& facts = platform_.Facts();
  if (facts.platform == "iOS") return settings_.Get(settings::LastAppVersionName) != facts.appVersionName;
  return settings_.Get(settings::LastAppVersion) != facts.appVersionCode;
}

/// After damage to the database, the shipped values would otherwise be missing until the next version.
bool LocalConfigUpdateMgr::AreStoresIncomplete() const {
  const auto metas = topicMetas_.All();
  // The empty check is needed because any_of over no metas is false.
  return metas.empty() ||
         std::ranges::any_of(metas, [&](const auto& meta) { return !topics_.Cases().GetTopicCase(meta->topicId); });
}

}  // namespace remoteconfig
