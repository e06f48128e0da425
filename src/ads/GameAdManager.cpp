// Start-up, and what the formats share. Each format has a file of its own beside this one.
#include "ads/GameAdManager.h"

#include "ads/AdEventsLogger.h"
#include "ads/AdPlayInfoRecord.h"
#include "ads/GameAdIdsManager.h"
#include "ads/policies/IntersDisplayStrategy.h"
#include "ads/risk/AdUploadHandler.h"
#include "ads/waterfall/WaterfallUserLevelLogic.h"
#include "config/RemoteConfigManager.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "save/DUser.h"
#include "services/device/NativeCaller.h"
#include "services/modules/SysModules.h"
#include "services/reports/RoasZodaroReport.h"
#include "ui/loading/Loading.h"
#include "ui/panel/UIManager.h"

// Members are initialised in the order in which the class declares them, so adManager_ is bound
// before the helpers that take it.
GameAdManager::GameAdManager()
    : adManager_(SysModules::Instance().AdManager()),
      adEventHandler_(std::make_unique<AdUploadHandler>()),
      adPlayInfoRecord_(std::make_unique<AdPlayInfoRecord>(adManager_)),
      adEventsLogger_(std::make_unique<AdEventsLogger>(adManager_)),
      zodaroReport_(std::make_unique<RoasZodaroReport>()),
      intersDisplayStrategy_(std::make_unique<IntersDisplayStrategy>()) {
  AdEventsLogger::TryInit(MaxAdInfo::VerveAppName, "", SysModules::Instance().FirebaseModule().InstanceId());
  zodaroReport_->Init(adManager_);
}

// Defaulted here because the header only forward-declares the helpers, and unique_ptr needs their
// full types to delete them.
GameAdManager::~GameAdManager() = default;

// Several events lead to the preload handlers, yet each handler starts at most one load: a flag
// stops it afterwards. A preload event that comes before InitFinish is dropped, not kept for
// later.
void GameAdManager::AddListener() {
  ListenToInterstitials();
  ListenToRewardedAds();
  ListenToBanners();
  EventCenter::AddListener(EventKeys::EventOnIVTStateChange, this, &GameAdManager::OnIVTStateChange);
  EventCenter::AddListener(EventKeys::EventTryPreloadRewardad, this, &GameAdManager::PreloadReward);
  EventCenter::AddListener(EventKeys::EventTryPreloadIntersAd, this, &GameAdManager::PreloadIntersAd);
  EventCenter::AddListener(EventKeys::EventOnClcikCloseRewadAdLoadingPanel, this,
                           [this](const EventObj& event) { OnCloseRewardLoading(event.Param1.As<AdType>()); });
  EventCenter::AddListener(WaterfallEvent::InterLevelChange, this, &GameAdManager::PreloadIntersAd);
  EventCenter::AddListener(WaterfallEvent::RewardLevelChange, this, &GameAdManager::PreloadReward);
}

// Loads just the background unit, which PreloadIntersAd does not ask for by that name. The switch
// is the one that ConditionOf checks before playing it.
void GameAdManager::InitFinish() {
  adInitFinished_ = true;
  if (RemoteConfigManager::Instance().ToForegrounsAdSwitch() && !IsNoAd()) {
    adManager_.LoadInterstitial(GameAdIdsManager::Instance().Initial_Interstitial_Ad_Bg());
  }
}

bool GameAdManager::IsNoAd() { return DUser::Instance().NoAds(); }

// A new verdict can change the unit ids, and HideBanner would name only the new one, so all
// banners are destroyed. That leaves bannerShownPanel_ set, which lets ShowBannerAgain ask for the
// same panel.
void GameAdManager::OnIVTStateChange() {
  DestroyAllBanner();
  ShowBannerAgain();
  PreloadIntersAd();
  PreloadReward();
}

void GameAdManager::ReportAdReturn(AdType type, const std::string& adChance, const AdSuccessEventArgs& args) {
  const std::string format = AdConstant::AdFormat(type);
  // Has to be read before the next line clears it.
  const std::string times = NativeCaller::GetAdReturnTimeStr(format);
  NativeCaller::ClearAdReturnTimeInfo(format);
  adEventHandler_->OnAdReturn(adChance, *args.AdInfo, type, times);
}

void GameAdManager::ShowLoadingPanel(AdType type) {
  UI().ShowPanel<Loading>(Loading::Args{Loading::LoadingType::Ad, type});
}

// One Loading panel serves both formats. Only a close for a rewarded ad ends the wait; one for an
// interstitial leaves isLoadingRewardAd_ alone.
void GameAdManager::CloseLoadingPanel(AdType type) {
  if (type == AdType::Reward) isLoadingRewardAd_ = false;
  UI().HidePanel<Loading>();
}
