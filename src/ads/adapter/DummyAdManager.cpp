/*
 * Stands in for an ad service by keeping a handle for each unit asked for and logging banner
 * calls. Init starts the retry policy and a short timer that raises OnSDKInited; Update then
 * drives the policy each frame.
 */
#include "ads/adapter/DummyAdManager.h"

#include "core/Logging.h"
#include "engine/Timer.h"

namespace {

constexpr auto kDefaultRetryInterval = 60'000ms;
constexpr Seconds kStartTime = 0.1s;

}  // namespace

IAdManager& DummyAdManager::GetInstance() {
  // Allocated and never deleted, so the reference stays valid even during shutdown.
  static auto& instance = *new DummyAdManager;
  return instance;
}

void DummyAdManager::Init() {
  loadPoliy_.emplace(*this, LoadFailedRetryInterval(kDefaultRetryInterval)).Setup();
  // The delay lets callers subscribe to OnSDKInited after Init has returned.
  Timer::After(this, kStartTime, [this] { OnSDKInited(); });
}

void DummyAdManager::Update() {
  // Frames may come before Init has created the policy.
  if (loadPoliy_) loadPoliy_->Update();
}

const AdHandle* DummyAdManager::CreateOrGetInterstitial(const std::string& unit) {
  // An existing handle is kept, so repeated calls return the same pointer.
  return &interstitials_.try_emplace(unit, AdHandle{unit}).first->second;
}

const AdHandle* DummyAdManager::CreateOrGetRewardedAd(const std::string& unit) {
  return &rewardedAds_.try_emplace(unit, AdHandle{unit}).first->second;
}

void DummyAdManager::LoadBanner(const std::string& unit) { Logging::Debug("LoadBanner({0})", unit); }

void DummyAdManager::ShowBanner(const std::string& unit) { Logging::Debug("ShowBanner({0})", unit); }

void DummyAdManager::HideBanner(const std::string& unit) { Logging::Debug("HideBanner({0})", unit); }

void DummyAdManager::DestroyBanner(const std::string& unit) { Logging::Debug("DestroyBanner({0})", unit); }

void DummyAdManager::DestroyAllBanner() { Logging::Debug("DestroyAllBanner"); }
