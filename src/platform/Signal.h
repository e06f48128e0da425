#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Owner.h"

namespace platform {

using Action = std::function<void()>;

/// A list of owned callbacks, called in the order added. Changes made during a call apply from the next one, except
/// that a callback whose owner has gone is never called. An exception is logged and the others still run.
template <class... Args>
class Signal {
 public:
  void Add(OwnerRef owner, std::function<void(Args...)> callback) {
    std::erase_if(slots_, [](const Slot& slot) { return !slot.owner.IsAlive(); });
    if (callback) slots_.push_back({std::move(owner), std::move(callback)});
  }
  /// Removes every callback of `owner`.
  void Remove(const OwnerRef& owner) {
    std::erase_if(slots_, [&](const Slot& slot) { return slot.owner == owner; });
  }
  void Clear() { slots_.clear(); }
  bool IsEmpty() const { return slots_.empty(); }

  void operator()(Args... args) const { Call(std::vector(slots_), args...); }
  /// Empties the list, then calls what it held.
  void CallAndClear(Args... args) { Call(std::exchange(slots_, {}), args...); }

 private:
  struct Slot {
    OwnerRef owner;
    std::function<void(Args...)> callback;
  };

  static void Call(const std::vector<Slot>& slots, Args&... args) {
    for (const Slot& slot : slots) {
      if (slot.owner.IsAlive()) Guarded("callback", [&] { slot.callback(args...); });
    }
  }

  std::vector<Slot> slots_;
};

}  // namespace platform
