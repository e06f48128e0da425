/*
 * Translates the mediation service's network names into the names of RoasAdVendorName and builds
 * the ad id that goes with each network. The vendor is worked out once, in the constructor, and
 * VerdorAdId later branches on it.
 */
#include "ads/adapter/AdInfo.h"

#include <fmt/format.h>

#include <regex>

#include "platform/AppSettings.h"
#include "services/device/Devices.h"

namespace {

struct VendorPattern {
  VendorPattern(const char* pattern, const char* vendor) : pattern(pattern, std::regex::icase), vendor(vendor) {}

  std::regex pattern;
  const char* vendor;
};

std::string VendorOf(const std::string& networkName) {
  using Name = RoasAdVendorName;
  // Static, so the expressions are compiled on the first call only.
  static const VendorPattern PatternVendorList[] = {
      {R"(\s*\b(ferrow).*)", Name::FerrowAd},
      {R"(\s*\b(applovin).*)", Name::AppLovin},
      {R"(\s*\b(admob).*)", Name::AdMob},
      {R"(\s*\b(facebook).*)", Name::FaceBook},
      {R"(\s*\b(inmobi).*)", Name::InMobi},
      {R"(\s*\b(adcolony).*)", Name::AdColony},
      {R"(\s*\b(vungle)|(liftoff monetize).*)", Name::Vungle},
      {R"(\s*\b(pangle).*)", Name::Pangle},
      {R"(\s*\b(pubnative)|(verve).*)", Name::Verve},
      {R"(\s*\b(ironsource).*)", Name::IronSource},
      {R"(\s*\b(mytarget).*)", Name::MyTarget},
      {R"(\s*\b(smaato).*)", Name::Smaatto},
      {R"(\s*\b(fyber)|(dt exchange).*)", Name::Fyber},
  };
  // The first match wins, so order matters if patterns overlap. Case is ignored: "Liftoff
  // Monetize" gives "vungle".
  for (const auto& [pattern, vendor] : PatternVendorList) {
    if (std::regex_search(networkName, pattern)) return vendor;
  }
  // An unlisted network keeps the service's own name; an empty name stays empty.
  return networkName;
}

}  // namespace

// VendorOf reads adInfo_, which must therefore stay declared before roasVendorName_ in the class.
MaxAdInfo::MaxAdInfo(std::optional<MaxSdk::AdInfo> adInfo)
    : known_(adInfo.has_value()),
      adInfo_(std::move(adInfo).value_or(MaxSdk::AdInfo{})),
      roasVendorName_(VendorOf(adInfo_.NetworkName)) {}

std::string MaxAdInfo::VerdorAdId() const {
  const std::string& placement = adInfo_.NetworkPlacement;
  if (roasVendorName_ == RoasAdVendorName::FerrowAd) {
    // Placement "p1" with game id 7 gives "p1_7".
    return fmt::format("{}_{}", placement, AppSettings::GetInt("ads.ferrow_game_id"));
  }
  if (roasVendorName_ == RoasAdVendorName::AppLovin) return adInfo_.AdUnitIdentifier;
  if (roasVendorName_ == RoasAdVendorName::Verve) {
    return fmt::format("{}_{}_{}", placement, AppInfo::Identifier(), VerveAppName);
  }
  return placement;
}
