/*
 * Forwards the game's questions to the native layer, mostly by reading one field of its facts, and
 * opens links. OpenURL decides whether an address goes out as it stands or names a shipped page,
 * which the helpers below turn into a file URL. The feedback mail is built as a mailto link and
 * takes the same way.
 */
#include "services/device/NativeCaller.h"

#include <fmt/format.h>

#include "config/GameSettingManager.h"
#include "engine/Assets.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"
#include "services/device/Devices.h"
#include "services/device/PlayerInfo.h"
#include "services/sdk/DeviceSdks.h"

namespace {

INativeApi& Native() { return Sdk<INativeApi>(); }

/// "mailto:" and "https:" begin with a scheme; "pages/privacy.html" names a page that ships with the game.
bool HasScheme(std::string_view url) {
  const size_t colon = url.find(':');
  // The colon must come before any slash, query or fragment: in "pages/help?at=10:30" it belongs
  // to the query, so the address is still a page.
  return colon != url.npos && colon > 0 && url.substr(0, colon).find_first_of("/?#") == url.npos;
}

/// A file's path as a URL's path: each byte that may not stand there as it is, escaped.
std::string EscapePath(const std::string& path) {
  std::string escaped;
  // Unsigned, because std::isalnum is undefined for negative values and a byte such as 0xC3 must
  // print as "%C3". A space becomes "%20", and a two-byte UTF-8 letter becomes two escapes.
  for (const unsigned char c : path) {
    if (std::isalnum(c) || std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
      escaped += static_cast<char>(c);
    } else {
      escaped += fmt::format("%{:02X}", c);
    }
  }
  return escaped;
}

/// The file URL of a shipped page, its query kept: "pages/store/account/subscriptions?sku=a" may be
/// "pages/store/account/subscriptions.html". None when the game has no such page.
std::optional<std::string> ShippedPage(std::string_view address) {
  const size_t end = address.find_first_of("?#");
  // With no query or fragment, `end` is npos: the path is then the whole address, and `rest` must
  // not call substr, which would throw.
  const std::string_view path = address.substr(0, end), rest = end == address.npos ? "" : address.substr(end);
  // The name as given wins; ".html" is tried only when that finds nothing.
  auto file = engine::Assets::Find(path, "");
  if (!file) file = engine::Assets::Find(path, ".html");
  if (!file) return std::nullopt;
  // The path is made absolute because a file URL has no folder to start from. `rest` is added
  // unescaped, or its "?" and "#" would become part of the file name.
  return "file://" + EscapePath(std::filesystem::absolute(*file).lexically_normal().string()) + std::string(rest);
}

}  // namespace

void NativeCaller::HideLoading() { Native().HideLoading(); }
// Text that does not parse gives a null Json instead of an error.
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
// Read from SystemInfo, unlike GetLocalCountry, which asks the native layer; the two may differ.
std::string NativeCaller::GetIapCountryCode() { return Text::ToUpper(SystemInfo::CountryCode()); }

std::string NativeCaller::GetAdReturnTimeStr(const std::string& adFormat) { return Native().AdReturnTimes(adFormat); }
void NativeCaller::ClearAdReturnTimeInfo(const std::string& adFormat) { Native().ClearAdReturnTimes(adFormat); }
int64_t NativeCaller::GetLastActiveTime() { return Native().LastActiveTime(); }

void NativeCaller::OpenURL(const std::string& url) {
  // Tested first, so an address with a scheme is never looked up among the game's files.
  if (HasScheme(url)) return Native().OpenUrl(url);
  if (const auto page = ShippedPage(url)) return Native().OpenUrl(*page);
  Log::Error("The game has no page {}", url);
}

void NativeCaller::SendFeedbackEmail() {
  constexpr size_t kLinesToWriteIn = 11;
  const std::string userId = PlayerInfo::Instance().GetUserId();
  const std::string subject = fmt::format("{}_{}_{}", AppInfo::SystemName(), AppInfo::VersionName(), userId);
  // The line breaks leave the player room to write above the id.
  const std::string body = std::string(kLinesToWriteIn, '\n') + " user id:" + userId;
  // Subject and body are encoded, since a raw line break, space or "&" would break the link or end
  // a field early.
  OpenURL(fmt::format("mailto:{0}?subject={1}&body={2}", GameSettingManager::Instance().GetFeedbackEmailAddress(),
                      Http::UrlEncode(subject), Http::UrlEncode(body)));
}
