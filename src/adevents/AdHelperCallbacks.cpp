/*
 * Turns the engine's pause and quit signals into session events. The optional start time doubles
 * as the foreground flag, so repeated signals of one kind have no effect. Tracked ads are touched
 * only in tasks on the serial thread.
 */
#include "adevents/AdHelperCallbacks.h"

#include "adevents/AdHelperLog.h"
#include "adevents/ThreadSwitcher.h"
#include "adevents/device/DeviceUtils.h"
#include "adevents/tracking/AdHelperAdManager.h"
#include "adevents/tracking/EventFactory.h"
#include "adevents/upload/AdEventUtils.h"
#include "engine/Engine.h"

namespace quillet::helper {

void AdHelperCallbacks::Init() {
  sessionStartedTime_ = Clock::UnixMs();
  Engine::OnPause().Add(this, [this](bool paused) { paused ? OnSessionEnd() : OnSessionStart(); });
  Engine::OnQuit().Add(this, [this] { OnSessionEnd(); });
}

void AdHelperCallbacks::OnSessionStart() {
  if (sessionStartedTime_) return;
  sessionStartedTime_ = Clock::UnixMs();
  AdHelperLog::D("Receive AndroidActivityLifecycleCallbacks onSessionStart");
  // Copies the time, since a quick pause may clear the member before the task runs.
  ThreadSwitcher::RunOnSerialThread([time = *sessionStartedTime_] {
    DeviceUtils::RefreshGlobalIP();
    WrapAd* ad = AdHelperAdManager::FindClickedAd();
    // Reports one return per click: with a click at 5000 and a return at 9000, coming back at
    // 20000 stops here, until a newer click exceeds 9000.
    if (!ad || ad->clickedTime <= ad->adReturnTime) return;
    ad->adReturnTime = time;
    AdEventUtils::UploadEvent(EventFactory::BuildAdEvent(EventName::ad_return, ad->adInfo, ad->adFormat, time));
  });
}

void AdHelperCallbacks::OnSessionEnd() {
  // A quit after a pause ends here, so the session is not reported twice.
  if (!sessionStartedTime_) return;
  const int64_t time = Clock::UnixMs();
  const int64_t duration = time - *std::exchange(sessionStartedTime_, std::nullopt);
  AdHelperLog::D("Receive AndroidActivityLifecycleCallbacks onSessionEnd: {}", duration);
  ThreadSwitcher::RunOnSerialThread(
      [=] { AdEventUtils::UploadEvent(EventFactory::BuildSessionDurationEvent(duration, time)); });
}

}  // namespace quillet::helper
