#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "remoteconfig/sdk/base/Service.h"

class QvSessionController;

namespace remoteconfig {

/// What the host tells the SDK when it starts it.
struct QvInitOption {
  struct Implementation {
    std::type_index type;
    std::function<std::unique_ptr<Service>()> create;
  };

  QvSessionController* sessionController = nullptr;
  /// The install is an upgrade from a version without the SDK; such a user's events are never recorded.
  bool isUpgradeUser = false;
  /// Created and initialised in this order.
  std::vector<Implementation> implementations;

  /// Names the class that implements one of the SDK's models or host services, and its constructor's arguments. The
  /// last one named counts.
  template <class Abstract, std::derived_from<Abstract> Impl>
  QvInitOption& Add(auto... arguments) {
    std::erase_if(implementations, [](const Implementation& earlier) { return earlier.type == typeid(Abstract); });
    implementations.push_back({typeid(Abstract), [=] { return std::make_unique<Impl>(arguments...); }});
    return *this;
  }
};

}  // namespace remoteconfig
