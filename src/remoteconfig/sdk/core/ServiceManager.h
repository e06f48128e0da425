#pragma once

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "remoteconfig/sdk/base/Service.h"

namespace remoteconfig {

struct Config;
struct QvInitOption;
class InnerService;

/// Creates the host's models and services and then the SDK's own, and finds each by its type. Unchanged after Init.
class ServiceManager {
 public:
  /// Serial thread. A service that declines to start is left out, and so is whatever needs it.
  void Init(const QvInitOption& option);

  template <class S>
  S* Get() const {
    const auto found = services_.find(typeid(S));
    return found == services_.end() ? nullptr : static_cast<S*>(found->second.get());
  }

  bool UpgradeUser() const { return isUpgradeUser_; }

  /// Hands a change of configuration to the inner services, in the order of their creation.
  void Publish(const Config& config) const;

 private:
  bool Register(std::type_index type, std::unique_ptr<Service> service);
  template <class S>
  void CreateInner();
  void RecordAppVersion() const;

  std::unordered_map<std::type_index, std::unique_ptr<Service>> services_;
  std::vector<InnerService*> innerServices_;
  bool isUpgradeUser_ = false;
};

/// Thrown by the constructor of an inner service that cannot do without another.
struct MissingService : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// The base of the SDK's own services, which live for the whole process and change state on the serial thread only.
/// Each states what it needs as members: `SettingsService& settings_ = Require<SettingsService>();`.
class InnerService : public Service {
 public:
  explicit InnerService(const ServiceManager& services) : services_(services) {}

  virtual void OnConfigUpdate(const Config& /*config*/) {}

 protected:
  const ServiceManager& Services() const { return services_; }

  template <class S>
  S& Require() const {
    if (S* service = services_.Get<S>()) return *service;
    throw MissingService(typeid(S).name());
  }

 private:
  const ServiceManager& services_;
};

}  // namespace remoteconfig
