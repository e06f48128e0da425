#pragma once

#include <atomic>

#include "core/Singleton.h"

enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

/// Watches the internet reachability, and sends ApplicationEvent::NetworkChange when it changes.
class NetworkChecker : public Singleton<NetworkChecker> {
 public:
  /// The reachability at this moment.
  static NetworkReachability Current();

  /// Starts to look every few seconds.
  void Init();
  void CheckStatus();
  /// As of the last look, once Init has run. Any thread.
  NetworkReachability NetworkStatus() const { return watching_ ? status_.load() : Current(); }

 private:
  std::atomic<NetworkReachability> status_ = Current();
  std::atomic<bool> watching_ = false;
};

namespace Tools {

/// True while the checker's status is anything but NotReachable.
bool IsNetworkConnect();

}  // namespace Tools
