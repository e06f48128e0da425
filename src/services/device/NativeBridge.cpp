/*
 * Turns the native layer's reports into session changes and announcements to the game. The session
 * controller is called at once on the reporting thread, while analytics and the application event
 * go through the main thread.
 */
#include "services/device/NativeBridge.h"

#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "remoteconfig/services/QvMain.h"
#include "services/analytics/Logger.h"
#include "services/device/MainThreadCommunicator.h"

namespace {

// The coins are read inside the callback, so on the main thread. The names are captured as bare
// pointers and must outlive the call, as string literals do.
void AnnounceMove(const char* appEvent, const char* analyticsEvent, ApplicationEvent move) {
  MainThreadCommunicator::ExecuteAsync([=] {
    QvMain::Instance().LoggerAppEvent(appEvent);
    Analysis::Logger::Log(analyticsEvent, {{"coins", BagManager::Instance().GetItemNum(ItemId::Coin)}});
    EventCenter::Send(move);
  });
}

}  // namespace

void MobileNativeInvoke::SessionStart() {
  Logging::Debug("MobileNativeBridge - SessionStart");
  MyQvSessionController::Instance().StartSession();
}

void MobileNativeInvoke::SessionEnd(int64_t durationMs) {
  Logging::Debug("MobileNativeBridge - SessionEnd");
  // A negative duration counts as 0.
  MyQvSessionController::Instance().EndSession(std::max<int64_t>(durationMs, 0));
}

void MobileNativeInvoke::OnMoveToForeground() {
  Logging::Debug("MobileNativeBridge - OnMoveToForeground");
  // Comes before the announcement, so listeners to BackToFront find the session already told.
  MyQvSessionController::Instance().EnterForeground();
  AnnounceMove("app_moveto_foreground", "app_back_to_front", ApplicationEvent::BackToFront);
}

void MobileNativeInvoke::OnMoveToBackground() {
  Logging::Debug("MobileNativeBridge - OnMoveToBackground");
  MyQvSessionController::Instance().EnterBackground();
  AnnounceMove("app_moveto_background", "app_leave", ApplicationEvent::EnterBackground);
}

void AndroidNativeBridge::OnConnectionChanged(std::string_view status) {
  if (status == kConnected) QvMain::OnNetworkConnected();
}
