#include "services/device/NativeCaller.h"

#include <fmt/format.h>

#include "config/GameSettingManager.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"
#include "services/device/Devices.h"
#include "services/device/PlayerInfo.h"
#include "services/sdk/DeviceSdks.h"

namespace {

INativeApi& Native() { return Sdk<INativeApi>(); }

}  // namespace

void NativeCaller::HideLoading() { Native().HideLoading(); }
Json NativeCaller::GetSafeAreaInfo() { return ParseJson(Native().GetFacts().safeAreaInsets).value_or(Json()); }
bool NativeCaller::HaveExtraTopSafeDistance() { return Native().GetFacts().extraTopSafeDistance; }
float NativeCaller::GetFontScale() { return Native().GetFacts().fontScale; }
int NativeCaller::GetScreenWidthDp() { return Native().GetFacts().screenWidthDp; }
int NativeCaller::GetScreenHeightDp() { return Native().GetFacts().screenHeightDp; }

std::string NativeCaller::GetAndroidDeviceBrand() { return Native().GetFacts().brand; }
std::string NativeCaller::GetMobileDeviceModel() { return Native().GetFacts().model; }
std::string NativeCaller::GetCpu() { return Native().GetFacts().cpu; }
std::string NativeCaller::GetOSVersion() { return Native().GetFacts().osVersion; }
std::string NativeCaller::getCurSDK() { return Native().GetFacts().apiLevel; }
std::string NativeCaller::GetGAID() { return Native().AdvertisingId(); }

std::string NativeCaller::GetLocalCountry() { return Native().CountryCode(); }
std::string NativeCaller::GetLanguageCode() { return Native().LanguageCode(); }
std::string NativeCaller::GetSimCode() { return Native().GetFacts().simCode; }
int NativeCaller::GetTimeZone() { return Native().TimeZoneMs(); }
std::string NativeCaller::GetIapCountryCode() { return Text::ToUpper(SystemInfo::CountryCode()); }

std::string NativeCaller::GetAdReturnTimeStr(const std::string& adFormat) { return Native().AdReturnTimes(adFormat); }
void NativeCaller::ClearAdReturnTimeInfo(const std::string& adFormat) { Native().ClearAdReturnTimes(adFormat); }
int64_t NativeCaller::GetLastActiveTime() { return Native().LastActiveTime(); }

void NativeCaller::OpenURL(const std::string& url) { Native().OpenUrl(url); }

void NativeCaller::SendFeedbackEmail() {
  constexpr size_t kLinesToWriteIn = 11;
  const std::string userId = PlayerInfo::Instance().GetUserId();
  const std::string subject = fmt::format("{}_{}_{}", AppInfo::Platform(), AppInfo::VersionName(), userId);
  const std::string body = std::string(kLinesToWriteIn, '\n') + " user id:" + userId;
  OpenURL(fmt::format("mailto:{0}?subject={1}&body={2}", GameSettingManager::Instance().GetFeedbackEmailAddress(),
                      Http::UrlEncode(subject), Http::UrlEncode(body)));
}
