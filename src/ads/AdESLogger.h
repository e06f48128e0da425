#pragma once

#include <string>

#include "ads/AdTypes.h"
#include "ads/adapter/AdEventArgs.h"

/// The analytics event of each step in an ad's life. `chance` is the placement. Those that carry the counts of their
/// step read them from `DAds`, so count first.
namespace AdESLogger {

void LogInterWillShow(const std::string& chance);
void LogInterNoLoadedPlayFail(const std::string& chance);
void LogInterPlayInterval(int topLevel, bool overTime);
void LogInterStartShow(bool result, const std::string& chance);
void LogInterLoad();
void LogInterLoadSuccess(const AdSuccessEventArgs& args);
void LogInterLoadFail(const AdErrorEventArgs& args);
void LogInterDidShow(const AdSuccessEventArgs& args, const std::string& chance);
void LogInterAdClose(const AdSuccessEventArgs& args);
void LogInterAdClick(const AdSuccessEventArgs& args, const std::string& chance);
void LogInterAdLeavingApplication(const AdSuccessEventArgs& args);

void LogRewardWillShow(const std::string& chance);
void LogRewardStartShow(bool result, const std::string& chance);
void LogRewardLoad();
void LogRewardLoadSuccess();
void LogRewardLoadFail(const AdErrorEventArgs& args);
void LogRewardFailToShow(const AdErrorEventArgs& args, const std::string& loadedUniqueId);
void LogRewardNoLoaded(const std::string& chance);
void LogRewardNowLoad(const std::string& chance);
void LogRewardNowLoadState(bool loaded, const std::string& chance);
void LogRewardDidShow(const AdSuccessEventArgs& args, const std::string& chance);
void LogRewardAdClick(const AdSuccessEventArgs& args, const std::string& chance);
void LogRewardAdClose(bool finished, const AdSuccessEventArgs& args, const std::string& chance);
void LogRewardAdLeavingApp(const AdSuccessEventArgs& args);

void LogBannerDidShow(const AdSuccessEventArgs& args, const std::string& chance);
void LogBannerAdFailed(const AdErrorEventArgs& args);
void LogBannerClick(const AdSuccessEventArgs& args, const std::string& chance);

/// Revenue above 0 also goes to the attribution services and, as an eCPM, to remote config.
void LogAdRevenuePaidEvent(AdType type, const AdSuccessEventArgs& args, const std::string& chance);

}  // namespace AdESLogger
