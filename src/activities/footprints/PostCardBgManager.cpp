/*
 * Starts a background download of upcoming postcard pictures, unless there is no network, one is
 * already running or the player is past the last level.
 */
#include "activities/footprints/PostCardBgManager.h"

#include "config/ConfigChapterList.h"
#include "core/Logging.h"
#include "resources/GameDynamicRes.h"
#include "save/DPlayData.h"
#include "services/device/NetworkChecker.h"

namespace {

constexpr int kChaptersAheadOnWifi = 11, kChaptersAheadOnMobile = 3;

}  // namespace

void PostCardBgManager::LoadBgCache() {
  const NetworkReachability network = NetworkChecker::Current();
  if (network == NetworkReachability::NotReachable) return;
  if (postcardBgDownloadHandler_.IsRunning()) return Logging::Warn("download handler is running");
  const DPlayData& play = DPlayData::Instance();
  if (play.ExceedTopLevel()) return;
  const int count = network == NetworkReachability::ViaLocalAreaNetwork ? kChaptersAheadOnWifi : kChaptersAheadOnMobile;
  std::vector<std::string> keys = ConfigChapterList::GetLevelGroupsFirstBgList(play.TopLevel(), count);
  // The list holds picture names, which are turned in place into the addresses to download.
  for (std::string& key : keys) key = GameDynamicRes::GetPostCardBg(key);
  // Keeping the handle is what lets the next call see that this download still runs.
  postcardBgDownloadHandler_ = Download::Start(this, keys, {});
}
