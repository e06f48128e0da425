/*
 * Plays an ad mediation service without asking any ad network: timers stand in for requests, and
 * overlays with test ads for real ones. Each pair of format and unit has a slot, which StartLoad
 * fills through FinishLoad and MakeAd; Show or PresentBanner then takes the ad out, so it is
 * displayed once. Results reach the game through the callbacks of the format. Faults set from
 * outside can bend a load, a display or a reward. Banners add a refresh timer and a view that
 * outlives hiding.
 */
#include "standins/ads/MediationStandIn.h"

#include <fmt/format.h>

#include "ads/AdTypes.h"
#include "core/Logging.h"
#include "platform/Crypto.h"
#include "platform/Http.h"
#include "services/sdk/DeviceSdks.h"
#include "services/sdk/Sdk.h"
#include "standins/StandInLog.h"
#include "standins/ads/TestAds.h"

namespace {

using MaxSdk::AdInfo;
using MaxSdk::ErrorCode;
using MaxSdk::Format;
using LoadState = MaxSdk::NetworkResponse::LoadState;

constexpr Seconds kStartTime = 0.1s;
constexpr Seconds kLoadTime = 0.5s;
constexpr Seconds kLateRewardDelay = 0.05s;
constexpr Seconds kBannerRefreshInterval = 30s;
constexpr Seconds kAutoRetryDelay = 60s;
/// How far an ad's price strays from the usual one.
constexpr float kPriceSpread = 0.4f;

/// In the order in which a request is offered to them.
constexpr auto kNetworks = std::to_array<const char*>({"Google AdMob", "Ferrow Ads", "Liftoff Monetize", "AppLovin"});

struct FormatFacts {
  const char* target;
  AdType type;
  double usualEcpm;
};

FormatFacts FactsOf(Format format) {
  if (format == Format::Banner) return {"banner", AdType::Banner, 0.8};
  if (format == Format::Interstitial) return {"interstitial", AdType::Interstitial, 18};
  return {"rewarded", AdType::Reward, 26};
}

// The unit's own entry wins over its format's, and that over "all". With "all" at NoFill and
// "banner" at None, a banner gets None and loads, while an interstitial falls through to NoFill.
template <class T>
std::optional<T> Narrowest(const std::map<std::string, T>& byTarget, Format format, const std::string& unit) {
  for (const std::string& target : {unit, std::string(FactsOf(format).target), std::string("all")}) {
    if (const auto found = byTarget.find(target); found != byTarget.end()) return found->second;
  }
  return std::nullopt;
}

void Record(std::string_view call, Format format, const std::string& unit) {
  StandInLog::Record("mediation", call, {{"format", FactsOf(format).target}, {"unit", unit}});
}

// Takes the info by value to stamp it, so each callback carries its own time. The copy also lives
// on if a listener shows the ad or destroys the slot it came from.
void Fire(const MaxSdk::Callbacks::AdSignal& callback, AdInfo info) {
  info.FiredTime = std::to_string(Clock::UnixMs());
  callback(info.AdUnitIdentifier, info);
}

MaxSdk::NetworkResponse Response(const std::string& network, LoadState state, RandomSource& random) {
  MaxSdk::NetworkResponse response{.AdLoadState = state, .NetworkName = network, .AdapterVersion = "1.0.0"};
  response.Credentials["placement_id"] = fmt::format("test-{}", network.size());
  if (network.starts_with("Ferrow")) response.Credentials["game_id"] = "4100200";
  if (state != LoadState::NotAttempted) response.LatencyMillis = random.Range(20, 120);
  if (state == LoadState::Failed) response.Error = {ErrorCode::NoFill, "No Fill"};
  return response;
}

/// The networks ahead of the winner had nothing, and those after it were not asked. Without a winner none had anything.
MaxSdk::WaterfallInfo WaterfallWonBy(const std::string& winner, RandomSource& random) {
  MaxSdk::WaterfallInfo waterfall;
  bool won = false;
  // A win by the third network reads Failed, Failed, Loaded, NotAttempted.
  for (const char* network : kNetworks) {
    const LoadState other = won ? LoadState::NotAttempted : LoadState::Failed;
    waterfall.NetworkResponses.push_back(Response(network, network == winner ? LoadState::Loaded : other, random));
    won = won || network == winner;
  }
  // A forced winner may be missing from kNetworks. Then the four listed ones have failed, and it
  // joins them as a fifth that loaded.
  if (!won && !winner.empty()) waterfall.NetworkResponses.push_back(Response(winner, LoadState::Loaded, random));
  return waterfall;
}

}  // namespace

std::unique_ptr<IMediationSdk> IMediationSdk::Create() { return std::make_unique<MediationStandIn>(); }

// Throws std::bad_cast when Sdk gives another implementation.
MediationStandIn& MediationStandIn::Get() { return dynamic_cast<MediationStandIn&>(Sdk<IMediationSdk>()); }

void MediationStandIn::InitializeSdk() {
  StandInLog::Record("mediation", "InitializeSdk");
  if (!hasKey_) return Logging::Error("The mediation service cannot start without the setting ads.sdk_key");
  Timer::After(this, kStartTime, [this] {
    // The fault is looked at again while waiting, so a hanging start goes on once the fault is
    // lifted. Only the entry "start" counts here, not "all".
    Timer::When(
        this, [this] { return faults_["start"] != AdFault::Hang; }, [this] { OnSdkInitialized(); });
  });
}

void MediationStandIn::SetHasUserConsent(bool consent) {
  StandInLog::Record("mediation", "SetHasUserConsent", {{"consent", consent}});
}

void MediationStandIn::SetExtraParameter(const std::string& key, const std::string& value) {
  StandInLog::Record("mediation", "SetExtraParameter", {{"name", key}, {"value", value}});
  extraParameters_[key] = value;
}

MaxSdk::Callbacks& MediationStandIn::CallbacksOf(Format format) {
  if (format == Format::Banner) return Banner;
  return format == Format::Interstitial ? Interstitial : Rewarded;
}

// Makes the slot on first use. Timers capture it by reference and take it as their owner, so
// slots_ must keep its entries in place.
MediationStandIn::Slot& MediationStandIn::SlotOf(Format format, const std::string& unit) {
  Slot& slot = slots_[{format, unit}];
  slot.format = format;
  slot.unit = unit;
  return slot;
}

AdFault MediationStandIn::FaultOf(const Slot& slot) const {
  return Narrowest(faults_, slot.format, slot.unit).value_or(AdFault::None);
}

// Loading.

void MediationStandIn::Load(Format format, const std::string& unit) {
  Record("Load", format, unit);
  StartLoad(SlotOf(format, unit));
}

bool MediationStandIn::IsReady(Format format, const std::string& unit) const {
  const auto found = slots_.find({format, unit});
  return found != slots_.end() && found->second.ready;
}

void MediationStandIn::StartLoad(Slot& slot) {
  // A request made while one is under way is dropped, and the one in flight answers for both.
  if (std::exchange(slot.loading, true)) return;
  Timer::After(&slot, kLoadTime, [this, &slot] {
    // A hang holds the load open, with loading still set, until the fault is lifted; FinishLoad
    // then reads the fault afresh and may meet another.
    Timer::When(
        &slot, [this, &slot] { return FaultOf(slot) != AdFault::Hang; }, [this, &slot] { FinishLoad(slot); });
  });
}

void MediationStandIn::FinishLoad(Slot& slot) {
  // Cleared before the callbacks, so a listener may ask for the next load from inside one.
  slot.loading = false;
  if (!Network::IsReachable()) return FailLoad(slot, ErrorCode::NoNetwork, "The device is offline");
  switch (FaultOf(slot)) {
    case AdFault::NoFill:
      return FailLoad(slot, ErrorCode::NoFill, "No network had an ad");
    case AdFault::NetworkError:
      return FailLoad(slot, ErrorCode::NetworkError, "The request failed");
    case AdFault::Timeout:
      return FailLoad(slot, ErrorCode::NetworkTimeout, "The request timed out");
    case AdFault::LoadFailed:
      return FailLoad(slot, ErrorCode::AdLoadFailed, "The ad could not be loaded");
    default:
      break;
  }
  slot.ready = MakeAd(slot);
  // In a later frame, since whoever hears of the load may hide or destroy the banner.
  if (slot.format == Format::Banner) Timer::NextFrame(&slot, [this, &slot] { PresentBanner(slot); });
  Fire(CallbacksOf(slot.format).OnAdLoaded, slot.ready->info);
}

void MediationStandIn::FailLoad(Slot& slot, ErrorCode code, const std::string& message) {
  const std::string& notRetried = extraParameters_["disable_auto_retry_ad_formats"];
  // Full-screen formats are tried again after a minute unless the parameter names them. A banner
  // is left out because its refresh handle holds the periodic timer from CreateBanner.
  if (slot.format != Format::Banner && notRetried.find(MaxSdk::FormatText(slot.format)) == std::string::npos) {
    slot.refresh.Cancel();
    slot.refresh = Timer::After(&slot, kAutoRetryDelay, [this, &slot] {
      // The game may have loaded an ad itself in the meantime.
      if (!slot.ready) StartLoad(slot);
    });
  }
  MaxSdk::ErrorInfo error{.Code = code, .Message = message};
  // The other errors come before any network has been asked.
  if (code == ErrorCode::NoFill || code == ErrorCode::AdLoadFailed) {
    error.Waterfall = WaterfallWonBy("", random_);
    error.AdLoadFailureInfo = fmt::format("{} networks were asked", kNetworks.size());
  }
  // The unit is copied because a listener may call DestroyBanner, which erases the slot and its
  // string.
  CallbacksOf(slot.format).OnAdLoadFailed(std::string(slot.unit), error);
}

// An interstitial's price falls between 18 × 0.6 = 10.8 and 18 × 1.4 = 25.2, unless a forced one
// takes its place. Prices are eCPM, and the revenue of one ad is that divided by RevenueToEcpm.
MediationStandIn::Ad MediationStandIn::MakeAd(const Slot& slot) {
  const double marketEcpm = FactsOf(slot.format).usualEcpm * random_.Range(1 - kPriceSpread, 1 + kPriceSpread);
  const std::string network = Narrowest(networks_, slot.format, slot.unit)
                                  .value_or(kNetworks[random_.Range(0, static_cast<int>(kNetworks.size()))]);
  const int creative = random_.Range(0, kTestCreativeCount);
  return {{.AdUnitIdentifier = slot.unit,
           .AdFormat = MaxSdk::FormatText(slot.format),
           .NetworkName = network,
           .NetworkPlacement = fmt::format("test-{}", network.size()),
           .CreativeIdentifier = fmt::format("test-creative-{}", creative),
           .Revenue = Narrowest(ecpms_, slot.format, slot.unit).value_or(marketEcpm) / RevenueToEcpm,
           .RevenuePrecision = "exact",
           .Waterfall = WaterfallWonBy(network, random_),
           .RequestId = Crypto::NewGuid(),
           .UniqueId = Crypto::NewGuid()},
          creative};
}

// Full-screen ads.

void MediationStandIn::Show(Format format, const std::string& unit) {
  Record("Show", format, unit);
  Slot& slot = SlotOf(format, unit);
  if (!slot.ready) return FailDisplay(slot, ErrorCode::FullscreenAdNotReady, "No ad is loaded", {});
  // Checked before the ad is taken out, so a refused ad stays ready for a later Show. The display
  // fault further down comes after that and uses the ad up.
  if (fullScreenAd_) {
    return FailDisplay(slot, ErrorCode::FullscreenAdAlreadyShowing, "Another ad is showing", slot.ready->info);
  }
  const Ad ad = *std::exchange(slot.ready, std::nullopt);
  if (FaultOf(slot) == AdFault::DisplayFailed) {
    return FailDisplay(slot, ErrorCode::AdDisplayFailed, "The ad could not be displayed", ad.info);
  }
  Display(slot, ad);
}

// Reports in the next frame, so Show has returned before the callback runs. Message and info are
// copied for it.
void MediationStandIn::FailDisplay(Slot& slot, ErrorCode code, const std::string& message, const AdInfo& info) {
  Timer::NextFrame(&slot, [this, &slot, code, message, info] {
    CallbacksOf(slot.format).OnAdDisplayFailed(slot.unit, {.Code = code, .Message = message}, info);
  });
}

void MediationStandIn::Display(Slot& slot, const Ad& ad) {
  const Format format = slot.format;
  // Read once, so that changing the fault while the ad is on screen doesn't alter its reward.
  const AdFault fault = FaultOf(slot);
  const AdInfo& info = ad.info;
  auto& view = AddOverlay<FullScreenTestAd>("FullScreenAd", ad.creative, format == Format::Rewarded);
  fullScreenAd_ = &view;

  const auto payReward = [this, fault, info] {
    AdInfo fired = info;
    fired.FiredTime = std::to_string(Clock::UnixMs());
    const auto reward = fault == AdFault::InvalidReward ? MaxSdk::Reward{} : MaxSdk::Reward{"reward", 1};
    Rewarded.OnAdReceivedReward(info.AdUnitIdentifier, reward, fired);
  };
  view.OnRewardEarned.Add(this, [this, &view, fault, payReward] {
    if (fault != AdFault::LateReward) return payReward();
    // Late means after the ad is gone: earning it only subscribes to the close, and the reward
    // follows 0.05 s later, when OnAdHidden has already fired.
    view.OnClosed.Add(this, [this, payReward] { Timer::After(this, kLateRewardDelay, payReward); });
  });
  view.OnVisit.Add(this, [this, format, info] { Click(format, info); });
  view.OnClosed.Add(this, [this, format, info] {
    // Cleared before OnAdHidden, so a listener may show the next ad at once.
    fullScreenAd_ = nullptr;
    Fire(CallbacksOf(format).OnAdHidden, info);
  });
  Timer::NextFrame(this, [this, format, info] {
    Fire(CallbacksOf(format).OnAdDisplayed, info);
    Fire(CallbacksOf(format).OnAdRevenuePaid, info);
  });
}

void MediationStandIn::Click(Format format, const AdInfo& info) {
  Record("Click", format, info.AdUnitIdentifier);
  // Lets the native layer file the coming trip away from the app under this format.
  Sdk<INativeApi>().WatchAdReturn(AdConstant::AdFormat(FactsOf(format).type));
  Fire(CallbacksOf(format).OnAdClicked, info);
}

// Banners.

MediationStandIn::Slot* MediationStandIn::FindBanner(const std::string& unit) {
  const auto found = slots_.find({Format::Banner, unit});
  return found == slots_.end() ? nullptr : &found->second;
}

void MediationStandIn::CreateBanner(const std::string& unit) {
  Record("CreateBanner", Format::Banner, unit);
  Slot& slot = SlotOf(Format::Banner, unit);
  // The timer starts paused and runs once ShowBanner resumes it, but the first load begins at
  // once.
  slot.refresh = Timer::Every(&slot, kBannerRefreshInterval, [this, &slot] {
    if (slot.autoRefresh) StartLoad(slot);
  });
  slot.refresh.Pause();
  StartLoad(slot);
}

void MediationStandIn::ShowBanner(const std::string& unit) {
  Record("ShowBanner", Format::Banner, unit);
  Slot* slot = FindBanner(unit);
  if (!slot) return;
  // The game counts a banner when it loads in view, so one that was loaded out of view is replaced rather than shown.
  const bool stale = !std::exchange(slot->shown, true) && slot->ready;
  if (stale) slot->ready.reset();
  slot->refresh.Resume();
  if (slot->view) slot->view->SetActive(true);
  // After a stale ad is dropped, a load starts even with refreshing stopped. Otherwise a banner
  // that still has its view just reappears, and one with neither view nor ad loads only if
  // refreshing is on; a load already under way is not doubled.
  if (stale || (!slot->view && !slot->ready && slot->autoRefresh)) StartLoad(*slot);
}

void MediationStandIn::PresentBanner(Slot& slot) {
  // A load that ends out of view leaves its ad in ready, which is what ShowBanner then finds
  // stale.
  if (!slot.shown || !slot.ready) return;
  const Ad ad = *std::exchange(slot.ready, std::nullopt);
  // The old banner goes only when its successor is here, so a failed refresh leaves it on screen.
  if (slot.view) slot.view->Destroy();
  auto& view = AddOverlay<BannerTestAd>("BannerAd", ad.creative);
  // It changes only when the next one loads: until then it is drawn into the screen's backdrop.
  view.SetStill(true);
  slot.view = &view;
  view.OnVisit.Add(this, [this, info = ad.info] { Click(Format::Banner, info); });
  view.OnExpand.Add(this, [this, info = ad.info](bool expanded) {
    Fire(expanded ? Banner.OnAdExpanded : Banner.OnAdCollapsed, info);
  });
  Fire(Banner.OnAdRevenuePaid, ad.info);
}

void MediationStandIn::HideBanner(const std::string& unit) {
  Slot* slot = FindBanner(unit);
  if (!slot || !std::exchange(slot->shown, false)) return;
  Record("HideBanner", Format::Banner, unit);
  slot->refresh.Pause();
  // Kept rather than destroyed, so ShowBanner can bring the same ad back.
  if (slot->view) slot->view->SetActive(false);
}

void MediationStandIn::DestroyBanner(const std::string& unit) {
  Record("DestroyBanner", Format::Banner, unit);
  // Done before the erase, which drops the slot's pointer to the view. Afterwards ShowBanner finds
  // no slot and does nothing until one is made again.
  if (const Slot* slot = FindBanner(unit); slot && slot->view) slot->view->Destroy();
  slots_.erase({Format::Banner, unit});
}

void MediationStandIn::SetBannerExtraParameter(const std::string& unit, const std::string& key,
                                               const std::string& value) {
  StandInLog::Record("mediation", "SetBannerExtraParameter", {{"unit", unit}, {"name", key}, {"value", value}});
}

void MediationStandIn::StopBannerAutoRefresh(const std::string& unit) {
  Record("StopBannerAutoRefresh", Format::Banner, unit);
  // The timer isn't cancelled; its ticks just start no load. A stale ad is still replaced in
  // ShowBanner.
  if (Slot* slot = FindBanner(unit)) slot->autoRefresh = false;
}
