#pragma once

namespace remoteconfig {

/// The base of everything that the service manager holds: the host's stores and services, and the SDK's own.
class Service {
 public:
  Service() = default;
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;
  virtual ~Service() = default;

  /// False leaves the service out, and with it everything that needs it.
  virtual bool Init() { return true; }
  /// Work that can wait until the whole SDK is up.
  virtual void DelayInit() {}
};

}  // namespace remoteconfig
