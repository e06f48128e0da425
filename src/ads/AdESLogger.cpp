/*
 * Turns the steps of interstitial, reward and banner ads into named analytics events. Small
 * helpers each build one group of parameters, and a log function lists the groups that its event
 * needs; Report merges them and hands the result to Logger. Some events also go by name to QvMain,
 * and paid revenue takes a path of its own to further services. The counts are read from the
 * shared DAds at the moment of the call, so a counter raised afterwards is missing from the event.
 */
#include "ads/AdESLogger.h"

#include "config/ItemId.h"
#include "economy/bag/BagManager.h"
#include "platform/Clock.h"
#include "remoteconfig/services/QvMain.h"
#include "save/DAds.h"
#include "services/analytics/Logger.h"

namespace AdESLogger {
namespace {

using Analysis::Logger;
using Analysis::Params;
/// An event's parameters as the groups they are made of, in order.
using Groups = std::initializer_list<Params>;

const DAds& Ads() { return DAds::Instance(); }

Params Field(const char* key, Analysis::Value value) { return {{key, std::move(value)}}; }

// Dereferences args.AdInfo without a check, so the events that include this group need an ad info
// that is not null. Failure events use Error instead, as their arguments are of another type.
Params Info(const AdSuccessEventArgs& args) {
  return {{"request_id", args.AdInfo->RequestId()},
          {"vendor", args.AdInfo->Vendor()},
          {"vendor_ad_id", args.AdInfo->VerdorAdId()},
          {"ad_ground_id", args.AdInfo->AdGroupId()},
          {"unique_id", args.UniqueId}};
}

Params Error(const AdErrorEventArgs& args) { return {{"code", args.ErrorCode}, {"error_message", args.ErrorMessage}}; }

// Puts the day's count in v1 and the overall count in v2. For a third show today and the fortieth
// overall, "ad_show_i" goes out with v1 = 3 and v2 = 40.
Params Step(const char* code, const AdCounter& counter) {
  return {{"event_name", code}, {"v1", counter.Today()}, {"v2", counter.Total()}};
}

Params Coins() { return Field("coins", BagManager::Instance().GetItemNum(ItemId::Coin)); }
// Unix milliseconds, unlike the "fire_Time" of LogInterPlayInterval, which is in seconds.
Params FiredTime() { return Field("fired_time", Clock::UnixMs()); }
// The placement goes out under a key for its format here and in RewardSource, and under the shared
// "ad_chance" in Chance. Several events carry both, and some repeat it as "s1".
Params InterSource(const std::string& chance) { return Field("inters_source", chance); }
Params RewardSource(const std::string& chance) { return Field("reward_source", chance); }
Params Chance(const std::string& chance) { return Field("ad_chance", chance); }

// The groups live only until the calling statement ends, because an initializer_list does not own
// its elements. They are merged into params here and must not be kept for later use.
void Report(const char* name, Groups groups) {
  Params params;
  for (const Params& group : groups) params.Merge(group);
  Logger::Log(name, std::move(params));
}

/// Remote config can target players by these events.
void ReportAlsoAsAppEvent(const char* name, Groups groups) {
  // The parameters go to analytics only; the app event carries nothing but the name.
  Report(name, groups);
  QvMain::Instance().LoggerAppEvent(name);
}

// The names under which one ad type reports its revenue. A null ecpmAppEvent means that the type
// sends no eCPM to remote config.
struct RevenueNames {
  const char *format, *attributionEvent, *ecpmAppEvent;
};

// Any type other than banner and interstitial gets the reward names, so a new AdType needs its own
// branch here.
RevenueNames RevenueNamesOf(AdType type) {
  if (type == AdType::Banner) return {"Banner", "ad_banner_revenue", nullptr};
  if (type == AdType::Interstitial) return {"Interstitial", "ad_interstitial_revenue", "ad_inters_ecpm"};
  return {"Reward", "ad_reward_revenue", "ad_rv_ecpm"};
}

}  // namespace

void LogInterWillShow(const std::string& chance) {
  ReportAlsoAsAppEvent("interstitial_will_show",
                       {FiredTime(), InterSource(chance), Chance(chance), Step("ad_willshow_i", Ads().InterWillShow)});
}

void LogInterNoLoadedPlayFail(const std::string& chance) {
  Report("inters_play_fail_no_loaded", {InterSource(chance)});
}

// Goes straight to Logger because its parameters are used by no other event and need no merging.
void LogInterPlayInterval(int topLevel, bool overTime) {
  Logger::Log("interstitial_interval_state",
              {{"cur_level", topLevel}, {"fire_Time", Clock::UnixSeconds()}, {"over_time", overTime}});
}

void LogInterStartShow(bool result, const std::string& chance) {
  Report("interstitial_start_show", {Field("show_result", result), InterSource(chance)});
}

void LogInterLoad() { Report("interstitial_load", {Step("ad_load_i", Ads().InterLoad)}); }

// Sends only the unique id from the args, not the whole Info group that the show and click events
// carry.
void LogInterLoadSuccess(const AdSuccessEventArgs& args) {
  Report("interstitial_load_success", {Field("unique_id", args.UniqueId), Step("ad_loaded_i", Ads().InterLoadSuccess)});
}

void LogInterLoadFail(const AdErrorEventArgs& args) {
  Report("interstitial_load_failed", {Error(args), Step("ad_loadfailed_i", Ads().InterLoadFailed)});
}

void LogInterDidShow(const AdSuccessEventArgs& args, const std::string& chance) {
  ReportAlsoAsAppEvent("interstitial_did_show", {Info(args), InterSource(chance), Chance(chance),
                                                 Step("ad_show_i", Ads().InterShow), Field("s1", chance)});
}

void LogInterAdClose(const AdSuccessEventArgs& args) { Report("interstitial_close", {Info(args), Coins()}); }

void LogInterAdClick(const AdSuccessEventArgs& args, const std::string& chance) {
  Report("interstitial_click", {Info(args), Coins(), InterSource(chance), Chance(chance),
                                Step("ad_click_i", Ads().InterClick), Field("s1", chance)});
}

void LogInterAdLeavingApplication(const AdSuccessEventArgs& args) {
  Report("interstitial_leave_application", {Info(args), Coins()});
}

void LogRewardWillShow(const std::string& chance) {
  ReportAlsoAsAppEvent("reward_will_show", {Coins(), RewardSource(chance), Chance(chance), FiredTime(),
                                            Step("ad_willshow_r", Ads().RewardWillShow), Field("s1", chance)});
}

void LogRewardStartShow(bool result, const std::string& chance) {
  Report("reward_start_show", {Field("show_result", result), RewardSource(chance)});
}

// Carries no counts; the RewardLoad counter goes out with LogRewardNowLoadState instead.
void LogRewardLoad() { Logger::Log("reward_load"); }

void LogRewardLoadSuccess() { Report("reward_load_success", {Step("ad_loaded_r", Ads().RewardLoadSuccess)}); }

void LogRewardLoadFail(const AdErrorEventArgs& args) {
  Report("reward_load_failed", {Error(args), Step("ad_loadfailed_r", Ads().RewardLoadFailed)});
}

// The error args are only read for code and message, so the caller passes the unique id of the ad
// that had been loaded.
void LogRewardFailToShow(const AdErrorEventArgs& args, const std::string& loadedUniqueId) {
  Report("reward_failed_to_show", {Field("unique_id", loadedUniqueId), Error(args)});
}

void LogRewardNoLoaded(const std::string& chance) { Report("reward_no_loaded", {RewardSource(chance)}); }

void LogRewardNowLoad(const std::string& chance) { Report("reward_now_load", {RewardSource(chance)}); }

// Sent with the load state whether or not an ad was ready, so the "ad_load_r" counts here are of
// loads, not of successes.
void LogRewardNowLoadState(bool loaded, const std::string& chance) {
  Report("reward_now_load_state",
         {RewardSource(chance), Field("reward_load_state", loaded), Step("ad_load_r", Ads().RewardLoad)});
}

void LogRewardDidShow(const AdSuccessEventArgs& args, const std::string& chance) {
  ReportAlsoAsAppEvent("reward_did_show", {Info(args), RewardSource(chance), Coins(), Chance(chance),
                                           Step("ad_show_r", Ads().RewardShow), Field("s1", chance)});
}

void LogRewardAdClick(const AdSuccessEventArgs& args, const std::string& chance) {
  Report("reward_click", {Info(args), Coins(), RewardSource(chance), Chance(chance),
                          Step("ad_click_r", Ads().RewardClick), Field("s1", chance)});
}

// The flag picks the event name, so one closing is logged either as complete or as close, never as
// both. The parameters are the same for the two.
void LogRewardAdClose(bool finished, const AdSuccessEventArgs& args, const std::string& chance) {
  Report(finished ? "reward_complete" : "reward_close", {Info(args), RewardSource(chance), Coins()});
}

void LogRewardAdLeavingApp(const AdSuccessEventArgs& args) { Report("reward_leave_application", {Info(args)}); }

// The vendor details are in the Info group; the two banner fields are sent with empty text.
void LogBannerDidShow(const AdSuccessEventArgs& args, const std::string& chance) {
  ReportAlsoAsAppEvent("banner_did_show", {Info(args), Field("banner_vendor", ""), Field("banner_id", ""), Coins(),
                                           Chance(chance), Step("ad_show_b", Ads().BannerShow)});
}

void LogBannerAdFailed(const AdErrorEventArgs& args) {
  Report("banner_load_failed", {Error(args), Step("ad_loadfailed_b", Ads().BannerLoadFailed)});
}

void LogBannerClick(const AdSuccessEventArgs& args, const std::string& chance) {
  Report("banner_click", {Info(args), Coins(), Chance(chance), Step("ad_click_b", Ads().BannerClick)});
}

// "ad_revenue" is logged for any amount, zero and negative included. Only a positive amount goes
// further: to AppsFlyer under the name for its type, to Firebase, and for types other than banner
// to remote config.
void LogAdRevenuePaidEvent(AdType type, const AdSuccessEventArgs& args, const std::string& chance) {
  const RevenueNames names = RevenueNamesOf(type);
  const double revenue = args.AdInfo->Revenue();
  Logger::Log("ad_revenue", {{"currency", "USD"},
                             {"adtypes", names.format},
                             {"ad_chance", chance},
                             {"revenues", revenue},
                             {"vendor", args.AdInfo->Vendor()},
                             {"vendor_ad_id", args.AdInfo->VerdorAdId()}});
  if (revenue <= 0) return;
  Logger::LogAppsFlyerAdRevenueEvent(names.attributionEvent, "USD", revenue, Info(args));
  Logger::LogFirebaseAdRevenueEvent("USD", revenue, Info(args));
  // Revenue is the amount for one impression, so it is scaled to an eCPM first. Banners have a
  // null name and stop here.
  if (names.ecpmAppEvent) QvMain::Instance().LoggerAppEvent(names.ecpmAppEvent, revenue * RevenueToEcpm);
}

}  // namespace AdESLogger
