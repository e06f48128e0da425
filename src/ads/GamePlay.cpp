/*
 * Decides whether a return from the background may show an interstitial, and reports playing time.
 * OnEnterBackGround notes when the player left; TryPlayToForeGroundInterstitialAd waits briefly,
 * then lets CheckPlayCondition judge by remote config, by marks that other managers set, by a
 * random draw and by two time spans. StartOnlineCheck is independent of this and only registers a
 * repeated report.
 */
#include "ads/GamePlay.h"

#include "ads/GameAdManager.h"
#include "config/RemoteConfigManager.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "economy/shop/IAPManager.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "save/DUser.h"
#include "services/analytics/Logger.h"
#include "services/modules/SysModules.h"

namespace {

constexpr Seconds kReturnDelay = 0.15s;
// Serves as both the listener's interval and the amount reported, so the two cannot drift apart.
constexpr int kActiveTimeStepSeconds = 5;

/// Whether `mark` was set; it is cleared.
bool TakeMark(bool& mark, std::string_view message) {
  if (mark) Logging::Debug(message);
  return std::exchange(mark, false);
}

/// Reports why there is no ad, and answers false.
bool Refuse(std::string_view event, std::string_view message, auto value) {
  // The parameter key is the same for every refusal; the event name tells which check the value
  // belongs to.
  Analysis::Logger::Log(event, {{"bg_ad_param", Text::ToString(value)}});
  Logging::Debug("{}{}", message, value);
  return false;
}

}  // namespace

GamePlay::GamePlay() : enterGameTime_(Clock::UnixSeconds()) {}

// A later call overwrites the time. Until the first call it is 0, so the time away comes out as
// the whole Unix time and passes any ordinary minimum.
void GamePlay::OnEnterBackGround() { lastEnterBackGroundTime_ = Clock::UnixSeconds(); }

void GamePlay::TryPlayToForeGroundInterstitialAd(bool isEnterGame) {
  if (!isEnterGame) return Logging::Debug("AD---->Not Enter Game!!!");
  // The conditions are read when the timer fires, not when the player returns, so the marks and
  // times are those after the delay.
  const auto tryToPlay = [this] {
    if (!CheckPlayCondition()) return;
    GameAdManager::Instance().ShowInterstitial(
        IntersAdSource::OutReturnInters, [](bool shown) { Logging::Debug("AD---->out return ad play:{0}", shown); });
  };
  // Dropping the pending attempt first means that two quick returns lead to one check, not two.
  wait_.Cancel();
  wait_ = Timer::Register(this, kReturnDelay, {.onComplete = tryToPlay, .realTime = true});
}

bool GamePlay::CheckPlayCondition() const {
  const auto& config = RemoteConfigManager::Instance();
  if (!config.ToForegrounsAdSwitch()) {
    Logging::Debug("AD---->qv switch is false!!!");
    return false;
  }
  auto& ads = GameAdManager::Instance();
  if (GameAdManager::IsNoAd()) return false;
  // A set mark means that the game itself sent the player away, through an ad or a purchase. The
  // first one found ends the check, and the later ones are then neither read nor cleared.
  if (TakeMark(ads.IsShowRewardOrClickBannerAd, "AD---->enter back ground by Ad!!!")) return false;
  if (TakeMark(ads.IsShowInterstitialAd, "AD---->enter back ground by interstitialAd!!!")) return false;
  if (TakeMark(IAPManager::Instance().IapToBackGround, "AD---->enter back ground by iap!!!")) return false;

  // The threshold is not a percentage: 1 and above always pass.
  if (const float draw = Random::Range(0.0f, 1.0f); draw > config.PlayAdProbability()) {
    // With a threshold of 0.3, a draw of 0.45 ends here and a draw of 0.2 goes on.
    return Refuse("bg_ad_probability", "AD---->probability is too low===>Probability:", draw);
  }
  const int64_t now = Clock::UnixSeconds();
  // Counted from construction, so time spent in the background is included.
  if (const int64_t online = now - enterGameTime_; online < config.PlayerOnlineTime()) {
    return Refuse("bg_ad_online_time", "AD---->online time  not enough===>OnlineTime:", online);
  }
  if (const int64_t away = now - lastEnterBackGroundTime_; away < config.EnterBackgroundTime()) {
    return Refuse("bg_ad_backgroud_time", "AD---->enter background time  not enough===>BackgroundTime:", away);
  }
  return true;
}

void GamePlay::StartOnlineCheck() {
  if (!DUser::Instance().FirstLoginAfterInstall()) return;
  TimerManager::Instance().AddIntervalDetectorListener(
      this, "user_online_countdown", Seconds(kActiveTimeStepSeconds), [] {
        SysModules::Instance().CommerceReport().TriggerEvent(CommerceEvent::PlayerActiveTime, kActiveTimeStepSeconds);
      });
}
