#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ads/AdSources.h"
#include "ads/AdTypes.h"
#include "core/Singleton.h"
#include "engine/Timer.h"
#include "platform/Signal.h"

class AdEventsLogger;
class AdPlayInfoRecord;
class AdUploadHandler;
class IAdManager;
class IntersDisplayStrategy;
class RoasZodaroReport;
struct AdSuccessEventArgs;

/// The one way in which the game asks for ads. It decides whether an ad may play, preloads, and counts and reports
/// whatever happens to one. Nothing loads or shows before InitFinish. Main thread only.
///
///     GameAdManager::Instance().ShowRewardedAd(this, RewardSource::shop, {.onFinished = [this] { GrantCoins(); }});
class GameAdManager : public Singleton<GameAdManager> {
 public:
  /// Any may be left out; none runs once the request's owner is gone.
  struct RewardCallbacks {
    /// The ad has closed and the reward is earned.
    Action onFinished;
    /// It has ended without the reward.
    Action onBreak;
    /// Whether an ad started: false at the day's cap, and when none loads in time.
    std::function<void(bool)> onShow;
    /// The player gave up waiting for an ad.
    Action onLoadingClose;
  };

  GameAdManager();
  ~GameAdManager();

  /// At start-up, after the adapter's Init.
  void AddListener();
  /// The mediation service is up.
  void InitFinish();

  /// The player has bought the removal of interstitials and banners. Rewarded ads go on.
  static bool IsNoAd();

  /// For a placement of `IntersAdSource`. `callback` always runs before this returns, with whether an ad started; it
  /// does not wait for the ad to close.
  void ShowInterstitial(const std::string& adChance, const std::function<void(bool)>& callback = {});

  /// For a placement of `RewardSource`. Without a loaded ad it waits for one behind the loading panel; while that is
  /// up, further requests are ignored.
  void ShowRewardedAd(const OwnerRef& owner, const std::string& adChance, RewardCallbacks callbacks);
  /// Whether a rewarded-ad button may be offered at all.
  bool CanShowRewadBtn(RewardGameModule module) const;
  /// Whether the day's cap allows another.
  static bool CheckRewardCanShow();
  /// The same once ads have started, but at the cap it also tells the player.
  bool CanShowRewardAd() const;
  void LoadRewardedAd();
  bool IsRewardedAdLoaded() const;

  /// The panel of that class name wants the banner.
  void ShowBanner(const std::string& panel);
  void HideBanner();
  void DestroyAllBanner();
  std::string BannerAdChance() const { return BannerAdSource::GetAdChance(bannerShownPanel_); }

  /// Marks that the next trip to the background is an ad's doing; `GamePlay` reads and clears them.
  bool IsShowRewardOrClickBannerAd = false, IsShowInterstitialAd = false;

 private:
  void ListenToInterstitials();
  bool CanShowIntersAd(bool hasTimeLimit);
  bool TryShowInterstitial(const std::string& adChance);
  void PreloadIntersAd();

  void ListenToRewardedAds();
  bool CanPreLoadReward() const;
  void PreloadReward();
  void StartRewardedAd();
  void LoadingRewardAd();
  void PollRewardAd();
  void OnRewardAdClosed(const AdSuccessEventArgs& args);
  /// Runs the request's finished or break callback, once.
  void EndRewardRequest(bool finished);
  void OnCloseRewardLoading(AdType type);

  void ListenToBanners();
  bool CanShowBanner() const;
  void OnBannerLoaded(const AdSuccessEventArgs& args);
  void ScheduleBannerRetry();
  void ShowBannerAgain();

  void OnIVTStateChange();
  void ReportAdReturn(AdType type, const std::string& adChance, const AdSuccessEventArgs& args);
  void ShowLoadingPanel(AdType type);
  void CloseLoadingPanel(AdType type);

  IAdManager& adManager_;
  std::unique_ptr<AdUploadHandler> adEventHandler_;
  // These hear the adapter in this order, and all before the manager itself.
  std::unique_ptr<AdPlayInfoRecord> adPlayInfoRecord_;
  std::unique_ptr<AdEventsLogger> adEventsLogger_;
  std::unique_ptr<RoasZodaroReport> zodaroReport_;
  std::unique_ptr<IntersDisplayStrategy> intersDisplayStrategy_;
  bool adInitFinished_ = false;

  std::string interstitialAdChance_;
  bool interAdFirstPreloaded_ = false;

  std::string rewardAdChance_, rewardLoadedUniqueId_;
  bool rewardAdFirstPreloaded_ = false, rewardEarned_ = false;
  /// From the start of a wait until its panel is closed.
  bool isLoadingRewardAd_ = false;
  Timer rewardWait_;
  int rewardWaitCount_ = 0;
  Signal<> onRewardFinished_, onRewardBreak_, onLoadingClose_;
  Signal<bool> onRewardShow_;
  /// Holds the last step of an ad that has just closed, until that is due.
  Signal<> rewardCloseStep_;

  /// Empty while no panel wants the banner.
  std::string bannerShownPanel_;
  int curBannerAutoShowFailRetryTimes_ = 0;
  Timer bannerAutoShowFailRetryTimer_;
};
