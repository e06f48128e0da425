/*
 * Turns values reported by the ad mediation SDK into the forms that events carry. Format texts and
 * network names are resolved by walking small constant tables in order, and each lookup has a
 * fallback, so a caller always gets a usable value and no error. Request ids come from random
 * bytes. Nothing here keeps state between calls.
 */
#include "adevents/tracking/EventParamUtils.h"

#include "adevents/AdHelperLog.h"
#include "platform/Crypto.h"
#include "platform/Text.h"

namespace quillet::helper::EventParamUtils {
namespace {

/// The first that a name contains is its vendor.
constexpr std::string_view kVendors[] = {"admob",       "applovin", "facebook", "ferrow",    "inmobi",
                                         "ironsource",  "vungle",   "tapjoy",   "adcolony",  "pubnative",
                                         "inneractive", "smaato",   "amazon",   "mintegral", "dfp"};
// Consulted only after no entry of kVendors matched, so a name that holds both an old and a new
// vendor name resolves to the kVendors one. Keys must be lower case, because they are sought in a
// lowered name.
constexpr std::pair<std::string_view, std::string_view> kRenamedVendors[] = {{"verve", "pubnative"},
                                                                             {"fyber", "inneractive"},
                                                                             {"dt exchange", "inneractive"},
                                                                             {"google ad manager", "dfp"},
                                                                             {"liftoff monetize", "vungle"}};

constexpr std::pair<std::string_view, AdFormat> kFormats[] = {{"BANNER", AdFormat::banner},
                                                              {"NATIVE", AdFormat::native},
                                                              {"MREC", AdFormat::mrec},
                                                              {"INTER", AdFormat::interstitial},
                                                              {"REWARDED", AdFormat::rewardedvideo}};

}  // namespace

// The match is exact and case-sensitive: "INTER" gives interstitial, while "inter" or
// "INTERSTITIAL" falls through to splash.
AdFormat GetAdFormat(std::string_view formatText) {
  AdHelperLog::D("MAX ad format: {}", formatText);
  for (const auto& [text, format] : kFormats) {
    if (text == formatText) return format;
  }
  return AdFormat::splash;
}

std::string GenerateRequestId() {
  // Not NewGuid: drawing from its sequence on this thread would make a seeded run's other ids depend on timing.
  constexpr size_t kBytes = 16;
  // Each byte becomes two digits, so 16 bytes give the 32 that the header promises.
  return Crypto::Hex(Crypto::RandomBytes(kBytes));
}

// "Liftoff Monetize" is lowered, matches nothing in kVendors, then matches "liftoff monetize" and
// comes back as "vungle".
std::string ConvertNetworkName(std::string_view networkName) {
  const std::string name = Text::ToLower(networkName);
  for (const std::string_view vendor : kVendors) {
    if (Text::Contains(name, vendor)) return std::string(vendor);
  }
  for (const auto& [newName, vendor] : kRenamedVendors) {
    if (Text::Contains(name, newName)) return std::string(vendor);
  }
  return name;
}

}  // namespace quillet::helper::EventParamUtils
