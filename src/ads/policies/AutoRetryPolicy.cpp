/*
 * Turns the ad manager's closed, failed and loaded events into new load requests. Interstitials
 * and rewarded ads are retried differently: a failed interstitial gets a one-off timer, while a
 * failed rewarded unit gets an entry in retries_ that Update advances each frame. A retry that
 * fails comes back as another failure event, which starts the next wait.
 */
#include "ads/policies/AutoRetryPolicy.h"

#include "ads/GameAdIdsManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "engine/Engine.h"
#include "engine/Timer.h"

void AutoRetryPolicy::Setup() {
  Logging::Debug("AutoRetryPolicy Setup");
  adManager_.OnInterstitialAdClosed.Add(&listening_, [this](const auto& args) {
    Logging::Debug("AutoRetryPolicy preload interstital ad:{}", args.AdUnitId);
    adManager_.LoadInterstitial(args.AdUnitId);
  });
  adManager_.OnRewardedAdClosed.Add(&listening_, [this](const auto& args) {
    Logging::Debug("AutoRetryPolicy preload rewarded ad:{}", args.AdUnitId);
    adManager_.LoadRewardedAd(args.AdUnitId);
  });
  adManager_.OnInterstitialAdFailedToLoaded.Add(&listening_,
                                                [this](const auto& args) { OnInterstitialFailed(args.AdUnitId); });
  adManager_.OnRewardedAdFailedToLoaded.Add(&listening_, [this](const auto& args) { OnRewardedFailed(args.AdUnitId); });
  adManager_.OnInterstitialAdLoaded.Add(&listening_, [this](const auto& args) { loadFailedAds_.erase(args.AdUnitId); });
  adManager_.OnRewardedAdLoaded.Add(&listening_, [this](const auto& args) {
    // Only a unit that had failed is reset. The reset clears its retry count and also drops a wait
    // in progress, as the ad is now there.
    if (loadFailedAds_.erase(args.AdUnitId) > 0) retries_[args.AdUnitId] = {};
  });
}

void AutoRetryPolicy::TearDown() {
  Logging::Debug("AutoRetryPolicy TearDown");
  listening_.Renew();
  // The schedules in retries_ are left alone, so their counts and waits carry on through Update.
  loadFailedAds_.clear();
}

void AutoRetryPolicy::Update() {
  for (auto& [unit, retry] : retries_) {
    // The unit in use may have changed since the failure.
    if (retry.Advance(Time::Delta())) adManager_.LoadRewardedAd(GameAdIdsManager::Instance().Initial_Rewarded_Ad());
  }
}

void AutoRetryPolicy::OnInterstitialFailed(const std::string& unit) {
  Logging::Debug(loadFailedAds_.insert(unit).second
                     ? "AutoRetryPolicy will retry to load interstital:{}"
                     : "AutoRetryPolicy found a old reload task, will retry to load interstital again:{}",
                 unit);
  // The timer belongs to the policy and not to listening_, so renewing listening_ in TearDown does
  // not cancel it.
  Timer::Register(this, retryInterval_,
                  {.onComplete = [this, unit] { adManager_.LoadInterstitial(unit); }, .realTime = true});
}

void AutoRetryPolicy::OnRewardedFailed(const std::string& unit) {
  Logging::Debug(loadFailedAds_.insert(unit).second
                     ? "AutoRetryPolicy will retry to load rewared ad:{}"
                     : "AutoRetryPolicy has an old task,will retry to load rewared ad again:{}",
                 unit);
  retries_[unit].Begin();
}

// Picks the next wait from the retries already made. With a maximum of 3, the first three failures
// each wait the retry interval; the fourth finds 3 < 3 false and waits the reset interval instead.
// The intervals are read before the Idle check, so a changed config also applies to a wait in
// progress, whose elapsed time is kept.
void AutoRetryPolicy::LoadFailRetry::Begin() {
  const auto& config = QvConfigManager::Instance();
  retryInterval_ = config.RewardLoadRetryInterval();
  resetTimeInterval_ = config.RewardLoadResetInterval();
  if (curState_ != State::Idle) return;
  curTime_ = 0;
  curState_ = currentRetryTimes_ < config.RewardLoadMaxRetryTimes() ? State::Waiting : State::CoolingDown;
}

bool AutoRetryPolicy::LoadFailRetry::Advance(float seconds) {
  if (curState_ == State::Idle) return false;
  curTime_ += seconds;
  const bool waiting = curState_ == State::Waiting;
  if (curTime_ <= static_cast<float>(waiting ? retryInterval_ : resetTimeInterval_)) return false;
  // The end of a cool-down also asks for a load, and sets the count to 0, so that a further
  // failure starts a new round of short waits.
  currentRetryTimes_ = waiting ? currentRetryTimes_ + 1 : 0;
  // Idle until the next Begin, so one wait gives one load request.
  curState_ = State::Idle;
  return true;
}
