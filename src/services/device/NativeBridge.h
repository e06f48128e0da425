#pragma once

#include "core/Singleton.h"
#include "services/sdk/DeviceSdks.h"

/// What the game does when the native layer reports a session or a move to or from the background. Any thread.
class MobileNativeInvoke {
 public:
  static void SessionStart();
  static void SessionEnd(int64_t durationMs);
  /// Each reports its analytics event, then sends ApplicationEvent::BackToFront or EnterBackground.
  static void OnMoveToForeground();
  static void OnMoveToBackground();
};

/// The object that the native layer calls back, from its first `Instance()` on.
class AndroidNativeBridge : public FerrowBridgeInterface, public Singleton<AndroidNativeBridge> {
 public:
  AndroidNativeBridge() { Sdk<INativeApi>().Connect(*this); }

  void SessionStart() override { MobileNativeInvoke::SessionStart(); }
  void SessionEnd(int64_t durationMs) override { MobileNativeInvoke::SessionEnd(durationMs); }
  void OnMoveToForeground() override { MobileNativeInvoke::OnMoveToForeground(); }
  void OnMoveToBackground() override { MobileNativeInvoke::OnMoveToBackground(); }
  void OnConnectionChanged(std::string_view status) override;
  void OnGetCustomerUserID(std::string_view) override {}
};

/// On the other mobile platform the native layer calls static functions.
using iOSNativeBridge = MobileNativeInvoke;
