#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace platform {

/// Something that callbacks can belong to. Timers, tweens, listeners, loads and replies take their owner first and are
/// dropped once it is gone. Derive from it, or keep one as a member.
class Owner {
 public:
  Owner() = default;
  /// A copy is a new owner: callbacks stay with the original.
  Owner(const Owner&) {}
  Owner& operator=(const Owner&) { return *this; }
  ~Owner() { Expire(); }

  bool IsAlive() const { return *alive_; }

  /// Drops every callback registered so far; later ones work again. Suits a member that stands for "this visit".
  void Renew() {
    Expire();
    alive_ = std::make_shared<std::atomic<bool>>(true);
  }

 protected:
  /// Counts as gone from now on, ahead of the destructor.
  void Expire() { *alive_ = false; }

 private:
  friend class OwnerRef;
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

/// The owner as a callback remembers it. `nullptr` stands for the process itself, which never goes away.
class OwnerRef {
 public:
  OwnerRef() = default;
  OwnerRef(std::nullptr_t) {}
  OwnerRef(const Owner* owner) : alive_(owner ? owner->alive_ : nullptr) {}

  bool IsAlive() const { return !alive_ || *alive_; }
  bool operator==(const OwnerRef&) const = default;

 private:
  std::shared_ptr<const std::atomic<bool>> alive_;
};

/// A pointer to an owner that reads as null once the owner is gone.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* target) : target_(target), owner_(target) {}

  T* Get() const { return owner_.IsAlive() ? target_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Weak& other) const { return Get() == other.Get(); }

 private:
  T* target_ = nullptr;
  OwnerRef owner_;
};

}  // namespace platform
