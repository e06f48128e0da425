/*
 * Carries a rewarded-ad request from the ask to its outcome. ShowRewardedAd stores the callbacks
 * in signals, then starts a loaded ad at once or lets LoadingRewardAd open the panel and a timer
 * that calls PollRewardAd until an ad is there or the polls run out. From then on the adapter's
 * events lead: an earned reward sets rewardEarned_, a close queues the last step in
 * rewardCloseStep_, and EndRewardRequest picks the callback. The handlers report under
 * rewardAdChance_, so it is set before an ad starts.
 */
#include "ads/AdESLogger.h"
#include "ads/GameAdIdsManager.h"
#include "ads/GameAdManager.h"
#include "ads/adapter/IAdManager.h"
#include "ads/ivt/IVTPreventionManager.h"
#include "ads/policies/AdProtection.h"
#include "ads/risk/AdUploadHandler.h"
#include "config/GameSettingManager.h"
#include "config/ItemId.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "economy/bag/BagManager.h"
#include "save/DAds.h"
#include "save/DPlayData.h"
#include "ui/tips/TipsManager.h"

namespace {

constexpr AdType kType = AdType::Reward;
/// The wait for a load counts its polls, not the clock, and a poll takes at least a frame.
constexpr Seconds kPollInterval = 0.01s;
// The wait ends on the 1001st poll without an ad: about 10 seconds at best, but about 33 at 30
// frames a second.
constexpr int kMaxPolls = 1000;
/// Some networks report the reward just after the close.
constexpr Seconds kRewardGrace = 0.1s;

// Clearing first keeps the callback of an earlier request from running beside the new one. A
// callback that the caller left out arrives here as an empty function.
template <class... Args>
void Replace(Signal<Args...>& slot, const OwnerRef& owner, std::function<void(Args...)> callback) {
  slot.Clear();
  slot.Add(owner, std::move(callback));
}

}  // namespace

// Only MainPlay has a level to reach. Neither the day's cap nor a loaded ad is looked at.
bool GameAdManager::CanShowRewadBtn(RewardGameModule module) const {
  if (!adInitFinished_) return false;
  return module != RewardGameModule::MainPlay ||
         DPlayData::Instance().TopLevel() >= GameSettingManager::Instance().RewardOpen();
}

bool GameAdManager::CheckRewardCanShow() {
  return AdProtectionManager::AdProtection().CanShowAd(AdProtectionType::RewardVideo);
}

// Shows a toast at the cap, so it suits an actual request; CheckRewardCanShow gives the cap's
// answer without one.
bool GameAdManager::CanShowRewardAd() const {
  if (!adInitFinished_) return false;
  if (CheckRewardCanShow()) return true;
  TipsManager::ShowTipByTransId("max_reward_toast");
  return false;
}

void GameAdManager::LoadRewardedAd() {
  if (adInitFinished_) adManager_.LoadRewardedAd(GameAdIdsManager::Instance().Initial_Rewarded_Ad());
}

bool GameAdManager::IsRewardedAdLoaded() const {
  return adManager_.IsRewardedAdLoaded(GameAdIdsManager::Instance().Initial_Rewarded_Ad());
}

// With RewardNoPreloadLevel at 5 and RewardNoPreloadCoins at 200, a player at level 5 with 200
// coins gets no preload, one with 199 does, and from level 6 the coins no longer matter.
bool GameAdManager::CanPreLoadReward() const {
  if (!adInitFinished_ || rewardAdFirstPreloaded_) return false;
  // An early player with coins to spare is unlikely to ask.
  const auto& config = QvConfigManager::Instance();
  return DPlayData::Instance().TopLevel() > config.RewardNoPreloadLevel() ||
         BagManager::Instance().GetItemNum(ItemId::Coin) < config.RewardNoPreloadCoins();
}

// The flag says that a load was asked for, not that it succeeded. A failed one is not repeated
// here; a request that finds no ad loads for itself.
void GameAdManager::PreloadReward() {
  if (!CanPreLoadReward()) return;
  rewardAdFirstPreloaded_ = true;
  LoadRewardedAd();
}

void GameAdManager::ShowRewardedAd(const OwnerRef& owner, const std::string& adChance, RewardCallbacks callbacks) {
  // An ad that has only just closed is settled first, or this request would take its reward away.
  rewardCloseStep_.CallAndClear();

  Replace(onLoadingClose_, owner, std::move(callbacks.onLoadingClose));
  if (!CanShowRewardAd()) {
    // Called directly, because onRewardShow_ may still hold the callback of a request that is
    // waiting.
    if (callbacks.onShow) callbacks.onShow(false);
    return;
  }
  // A request dropped here gets no onShow answer.
  if (isLoadingRewardAd_) return;

  rewardAdChance_ = adChance;
  adEventHandler_->OnAdChance(adChance, kType);
  DAds::Instance().RewardWillShow.Increment();
  AdESLogger::LogRewardWillShow(adChance);
  // Otherwise a reward from the previous ad would pay for one that is broken off.
  rewardEarned_ = false;
  IsShowRewardOrClickBannerAd = true;
  Replace(onRewardFinished_, owner, std::move(callbacks.onFinished));
  Replace(onRewardBreak_, owner, std::move(callbacks.onBreak));
  Replace(onRewardShow_, owner, std::move(callbacks.onShow));

  if (IsRewardedAdLoaded()) return StartRewardedAd();
  AdESLogger::LogRewardNoLoaded(adChance);
  LoadingRewardAd();
}

void GameAdManager::StartRewardedAd() {
  const bool shown = adManager_.ShowRewardedAd(GameAdIdsManager::Instance().Initial_Rewarded_Ad());
  AdESLogger::LogRewardStartShow(shown, rewardAdChance_);
  onRewardShow_.CallAndClear(shown);
}

void GameAdManager::LoadingRewardAd() {
  ShowLoadingPanel(kType);
  LoadRewardedAd();
  isLoadingRewardAd_ = true;
  AdESLogger::LogRewardNowLoad(rewardAdChance_);
  rewardWaitCount_ = 0;
  // An old timer would advance the same rewardWaitCount_ and cut the new wait short.
  rewardWait_.Cancel();
  rewardWait_ = Timer::Register(this, kPollInterval,
                                {.onComplete = [this] { PollRewardAd(); }, .looped = true, .realTime = true});
}

// When an ad is started, the panel and isLoadingRewardAd_ stay as they are until EndRewardRequest;
// when the polls run out, both are settled here.
void GameAdManager::PollRewardAd() {
  if (IsRewardedAdLoaded() && isLoadingRewardAd_) {
    rewardWait_.Cancel();
    StartRewardedAd();
    AdESLogger::LogRewardNowLoadState(true, rewardAdChance_);
    EventCenter::Send(AdEevnt::RewardAdRightNowStartShow);
  } else if (++rewardWaitCount_ > kMaxPolls) {
    rewardWait_.Cancel();
    AdESLogger::LogRewardNowLoadState(false, rewardAdChance_);
    CloseLoadingPanel(kType);
    TipsManager::ShowTipByTransId("reward_load_failed");
    onRewardShow_.CallAndClear(false);
  }
}

// Only the polling stops, not the load: an ad that arrives later is not started by itself.
void GameAdManager::OnCloseRewardLoading(AdType type) {
  rewardWait_.Cancel();
  CloseLoadingPanel(type);
  onLoadingClose_();
}

// rewardEarned_ is read when the step runs, not at the close, so a reward reported 0.05 seconds
// late still counts. The step runs once, from this timer or from the next ShowRewardedAd,
// whichever comes first.
void GameAdManager::OnRewardAdClosed(const AdSuccessEventArgs& args) {
  rewardCloseStep_.Add(this, [this, args] {
    // The callback may make the next request.
    const std::string adChance = rewardAdChance_;
    const bool finished = rewardEarned_;
    EndRewardRequest(finished);
    adEventHandler_->OnAdClosed(kType, args, adChance, finished);
    AdESLogger::LogRewardAdClose(finished, args, adChance);
  });
  Timer::After(this, kRewardGrace, [this] { rewardCloseStep_.CallAndClear(); });
}

// The callback that does not apply is cleared before the other runs, because that one may make a
// new request, which fills both signals again.
void GameAdManager::EndRewardRequest(bool finished) {
  // Also without the reward: the panel would go on waiting for an ad that has been and gone.
  if (isLoadingRewardAd_) CloseLoadingPanel(kType);
  (finished ? onRewardBreak_ : onRewardFinished_).Clear();
  (finished ? onRewardFinished_ : onRewardBreak_).CallAndClear();
}

void GameAdManager::ListenToRewardedAds() {
  adManager_.OnRewardedAdWillLoad.Add(this, [this](const std::string& unit) {
    adEventHandler_->OnAdWillLoad(kType);
    DAds::Instance().RewardLoad.Increment();
    AdESLogger::LogRewardLoad();
  });
  adManager_.OnRewardedAdLoaded.Add(this, [this](const AdSuccessEventArgs& args) {
    // Kept for the log of a failed show.
    rewardLoadedUniqueId_ = args.UniqueId;
    adEventHandler_->OnAdLoaded(kType, args);
    DAds::Instance().RewardLoadSuccess.Increment();
    DAds::Instance().RecordWaterfallRewardEcpm(static_cast<float>(args.AdInfo->Revenue() * RevenueToEcpm));
    EventCenter::Send(AdEevnt::RewardAdLoaded);
    AdESLogger::LogRewardLoadSuccess();
    IVTPreventionManager::Instance().ReTryLoadServeIVTState();
  });
  adManager_.OnRewardedAdFailedToLoaded.Add(this, [this](const AdFailedToLoadEventArgs& args) {
    adEventHandler_->OnAdFailedToLoaded(kType, args);
    DAds::Instance().RewardLoadFailed.Increment();
    AdESLogger::LogRewardLoadFail(args);
  });
  adManager_.OnRewardedAdFailedToShow.Add(this, [this](const AdFailedToLoadEventArgs& args) {
    EventCenter::Send(AdEevnt::RewardAdShowFail);
    AdESLogger::LogRewardFailToShow(args, rewardLoadedUniqueId_);
    // No close will come, and the screen has been told that the ad started.
    EndRewardRequest(false);
  });
  adManager_.OnRewardedAdOpened.Add(this, [this](const AdSuccessEventArgs& args) {
    DAds::Instance().RewardShow.Increment();
    AdESLogger::LogRewardDidShow(args, rewardAdChance_);
    adEventHandler_->OnAdOpened(kType, rewardAdChance_, args);
    EventCenter::Send(AdEevnt::RewardAdStartShow);
  });
  adManager_.OnRewardedAdClicked.Add(this, [this](const AdSuccessEventArgs& args) {
    ReportAdReturn(kType, rewardAdChance_, args);
    DAds::Instance().RewardClick.Increment();
    adEventHandler_->OnAdClicked(kType, rewardAdChance_, args);
    AdESLogger::LogRewardAdClick(args, rewardAdChance_);
  });
  adManager_.OnRewardedAdClosed.Add(this, [this](const AdSuccessEventArgs& args) { OnRewardAdClosed(args); });
  adManager_.OnRewardedAdLeavingApplication.Add(
      this, [](const AdSuccessEventArgs& args) { AdESLogger::LogRewardAdLeavingApp(args); });
  // Only a mark: the game is told in the close step, which reads it.
  adManager_.OnRewardedAdEarnedReward.Add(this, [this](const Reward& reward) { rewardEarned_ = true; });
  adManager_.OnRewardAdRevenuePaid.Add(this, [this](const AdSuccessEventArgs& args) {
    AdESLogger::LogAdRevenuePaidEvent(kType, args, rewardAdChance_);
  });
}
