#pragma once

#include <memory>

/// The way to an outside SDK: `Sdk<IFlurrySdk>().LogEvent(...)`.
///
/// Each SDK is an interface with a static `Create`, which whatever the build links in defines: on the desktop, the
/// stand-ins of src/standins.
template <class Interface>
class SdkSlot {
 public:
  static Interface& Get() { return *Slot(); }

  /// Puts another implementation in, before the SDK is in use; for tests.
  template <class Implementation>
  static Implementation& Replace() {
    Slot() = std::make_unique<Implementation>();
    return static_cast<Implementation&>(Get());
  }

 private:
  /// Never destroyed: worker threads may use an SDK while the process exits.
  static std::unique_ptr<Interface>& Slot() {
    static auto& slot = *new std::unique_ptr<Interface>(Interface::Create());
    return slot;
  }
};

template <class Interface>
Interface& Sdk() {
  return SdkSlot<Interface>::Get();
}
