/*
 * Reads the retry pause as milliseconds and returns it as Seconds: 30000 becomes 30 seconds.
 */
#include "ads/adapter/IAdManager.h"

#include "services/modules/SysModules.h"

Seconds IAdManager::LoadFailedRetryInterval(std::chrono::milliseconds fallback) {
  return std::chrono::milliseconds(
      SysModules::Instance().Config().GetLongValue("Load_Failed_Retry_Interval", fallback.count()));
}
