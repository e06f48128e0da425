/*
 * Holds the library's settings and starts its parts in order: identifiers, leftover events, SDK
 * listeners, session tracking and the device event. The settings are file-level variables shared
 * by all callers. Chances and slot events take their time on the calling thread and are then built
 * and uploaded in a task on the serial thread.
 */
#include "adevents/AdHelper.h"

#include <atomic>

#include "adevents/AdHelperCallbacks.h"
#include "adevents/AdReporters.h"
#include "adevents/ThreadSwitcher.h"
#include "adevents/device/AttributionUtils.h"
#include "adevents/device/DeviceUtils.h"
#include "adevents/device/PixalateUtils.h"
#include "adevents/tracking/AdHelperAdManager.h"
#include "adevents/tracking/EventFactory.h"
#include "adevents/upload/AdEventUtils.h"

namespace quillet::helper {
namespace {

/// Time for the main thread to gather what the device event tells.
constexpr auto kDeviceEventDelay = 2000ms;

Shared<AdHelperConfigParam> config;
std::atomic<bool> hasInit = false;
std::atomic<bool> isManualMode = false;
std::atomic<bool> isTestMode = false;

void InitAttribution() {
  AttributionUtils::LoadCuid();
  AttributionUtils::LoadFerrowGameID();
  AttributionUtils::LoadAppsflyerID();
  DeviceUtils::PrepareFieldsAsync();
}

}  // namespace

std::string AdHelperConfigParam::GetAmazonSlotId(const std::string& adUnitId) const {
  // Uses find because operator[] would insert a missing key and does not exist for a const map.
  const auto slot = AmazonSlotIds.find(adUnitId);
  return slot == AmazonSlotIds.end() ? "" : slot->second;
}

void AdHelper::Init(AdHelperConfigParam configParam, bool useManualMode, bool testMode) {
  if (hasInit) return;
  SetTestModeEnabled(testMode);
  SetManualMode(useManualMode);
  SetConfigParam(std::move(configParam));
  // Set after the modes and identifiers, so a thread that sees true also finds them in place.
  hasInit = true;

  InitAttribution();
  AdEventUtils::UploadAllDatabaseEvent();
  // Init attaches the listeners once; a later SetManualMode changes the flag but neither adds nor
  // removes them.
  if (!useManualMode) {
    for (const AdReporter& reporter : {InterstitialEvent, RewardedEvent, BannerEvent, MRecEvent, AppOpenEvent}) {
      reporter.AutoListenMaxEvent();
    }
  }
  AdHelperCallbacks::Instance().Init();
  PixalateUtils::TryRequestProbabilityFromPixalate();
  ThreadSwitcher::RunOnSerialThread([] { AdEventUtils::UploadEvent(EventFactory::BuildDeviceInfoEvent(false)); },
                                    kDeviceEventDelay);
}

bool AdHelper::IsManualMode() { return isManualMode; }
bool AdHelper::IsTestModeEnabled() { return isTestMode; }
void AdHelper::SetManualMode(bool manual) { isManualMode = manual; }
void AdHelper::SetTestModeEnabled(bool enabled) { isTestMode = enabled; }

AdHelperConfigParam AdHelper::GetConfigParam() { return config.Get(); }
void AdHelper::SetConfigParam(AdHelperConfigParam configParam) { config.Set(std::move(configParam)); }

void AdHelper::LogAdChance(AdChance adChance, const std::string& placementName, const std::string& placementId,
                           AdFormat adFormat) {
  // The time and hasInit are read at the call, not when the task runs: a chance logged just before
  // Init is recorded but not sent, even if its task runs after Init. The strings are copied
  // because the caller's may be gone by then.
  ThreadSwitcher::RunOnSerialThread([=, time = Clock::UnixMs(), send = hasInit.load()] {
    const std::string chanceName(NameOf(adChance));
    AdHeplerChanceUtils::RecordChance(chanceName, placementName);
    if (!send) return;
    AdEventUtils::UploadEvent(EventFactory::BuildAdChance(chanceName, placementName, placementId, adFormat, time));
  });
}

void AdHelper::LogSlotEvent(int slotId, float value) {
  ThreadSwitcher::RunOnSerialThread(
      [=, time = Clock::UnixMs()] { AdEventUtils::UploadEvent(EventFactory::BuildSlotEvent(slotId, value, time)); });
}

}  // namespace quillet::helper
