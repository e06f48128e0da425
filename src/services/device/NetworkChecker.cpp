/*
 * Polls the reachability on a timer and keeps the last result for readers on other threads.
 */
#include "services/device/NetworkChecker.h"

#include "core/EventCenter.h"
#include "engine/Timer.h"
#include "platform/Http.h"

namespace {

constexpr Seconds kCheckInterval = 2.5s;

}  // namespace

NetworkReachability NetworkChecker::Current() {
  // A reachable network is reported as local whatever carries it.
  return Network::IsReachable() ? NetworkReachability::ViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void NetworkChecker::Init() {
  status_ = Current();
  // Set after status_, so a reader that sees it finds a fresh status.
  watching_ = true;
  Timer::Every(this, kCheckInterval, [this] { CheckStatus(); });
}

void NetworkChecker::CheckStatus() {
  const NetworkReachability now = Current();
  // The exchange yields the previous status, so each change is announced once.
  if (status_.exchange(now) != now) EventCenter::Send(ApplicationEvent::NetworkChange);
}

bool Tools::IsNetworkConnect() {
  return NetworkChecker::Instance().NetworkStatus() != NetworkReachability::NotReachable;
}
