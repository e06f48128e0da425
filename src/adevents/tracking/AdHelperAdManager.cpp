/*
 * Remembers loaded ads by format, and the latest chance name by placement, so that later callbacks
 * can be tied to the load they belong to. An ad enters with a fresh request id, collects the times
 * of its steps, and leaves by removal or when its format's list is full. Lookups compare the ad's
 * information, since callbacks bring no id of their own. The maps have no lock and rely on being
 * used from one thread.
 */
#include "adevents/tracking/AdHelperAdManager.h"

#include <list>
#include <map>

#include "adevents/AdHelperLog.h"
#include "adevents/tracking/EventParamUtils.h"
#include "platform/OrderedMap.h"

namespace quillet::helper {
namespace {

using EventParamUtils::TimeOrNow;

/// Each list is oldest first.
OrderedMap<AdFormat, std::list<WrapAd>> adMap;
std::map<std::string, std::string> chanceMap;

// Ads loaded twice with the same four values count as the same, so a lookup can have several
// matches.
bool IsSameAd(const MaxSdk::AdInfo& a, const MaxSdk::AdInfo& b) {
  return a.AdUnitIdentifier == b.AdUnitIdentifier && a.NetworkPlacement == b.NetworkPlacement &&
         a.NetworkName == b.NetworkName && a.Revenue == b.Revenue;
}

}  // namespace

// Replaces the information that FindAd compares, so later lookups match against what was shown and
// not what was loaded.
void WrapAd::SetDisplayed(const MaxSdk::AdInfo& shown, int64_t time) {
  displayedTime = TimeOrNow(time);
  adInfo = shown;
}

void WrapAd::SetClicked(int64_t time) {
  clickedTime = TimeOrNow(time);
  // Further clicks move clickedTime but leave this one as it is.
  if (firstClickTime == 0) firstClickTime = clickedTime;
}

void WrapAd::SetRewarded(int64_t time) { rewardedTime = TimeOrNow(time); }

WrapAd& AdHelperAdManager::AddAd(const MaxSdk::AdInfo& adInfo, AdFormat format, int64_t loadedTime) {
  AdHelperLog::D("AdHelperAdManager Holder ad : {}", adInfo.ToString());
  auto& ads = adMap[format];
  // Makes room before adding: a list of 100 drops to 99 and is back at 100 after the push.
  if (ads.size() >= kMostAdsOfAFormat) ads.pop_front();
  ads.push_back({adInfo, format, EventParamUtils::GenerateRequestId(), TimeOrNow(loadedTime)});
  return ads.back();
}

WrapAd* AdHelperAdManager::FindAd(const MaxSdk::AdInfo& adInfo, AdFormat format) {
  AdHelperLog::D("AdHelperAdManager FindAd ad : {}", adInfo.ToString());
  // Indexing a format that is missing would add an empty list, and with it a place in the order
  // that FindClickedAd follows.
  if (!adMap.contains(format)) return nullptr;
  auto& ads = adMap[format];
  // Searches from the back, so the newest of several equal ads wins.
  const auto ad = std::find_if(ads.rbegin(), ads.rend(), [&](const WrapAd& ad) { return IsSameAd(ad.adInfo, adInfo); });
  AdHelperLog::D("FindAd ad result {0}", ad != ads.rend());
  return ad == ads.rend() ? nullptr : &*ad;
}

std::string AdHelperAdManager::GetAdRequestId(const MaxSdk::AdInfo& adInfo, AdFormat format) {
  const WrapAd* ad = FindAd(adInfo, format);
  return ad ? ad->requestId : "";
}

void AdHelperAdManager::RemoveAd(const MaxSdk::AdInfo& adInfo, AdFormat format) {
  const WrapAd* found = FindAd(adInfo, format);
  // Compares addresses, not contents, so an equal ad loaded earlier stays in the list.
  if (found) adMap[format].remove_if([&](const WrapAd& ad) { return &ad == found; });
}

WrapAd* AdHelperAdManager::FindClickedAd() {
  for (auto& [format, ads] : adMap) {
    for (WrapAd& ad : ads) {
      if (ad.clickedTime > 0) return &ad;
    }
  }
  return nullptr;
}

void AdHeplerChanceUtils::RecordChance(const std::string& chanceName, const std::string& placement) {
  const bool isNew = chanceMap.insert_or_assign(placement, chanceName).second;
  AdHelperLog::D("AdHeplerChanceUtils {} chance {} : {}", isNew ? "record" : "replace", placement, chanceName);
}

std::string AdHeplerChanceUtils::GetAdChance(const std::string& placement) {
  const auto chance = chanceMap.find(placement);
  if (chance == chanceMap.end()) return {};
  AdHelperLog::D("AdHeplerChanceUtils find chance {} : {}", placement, chance->second);
  return chance->second;
}

}  // namespace quillet::helper
