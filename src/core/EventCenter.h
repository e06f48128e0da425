#pragma once

#include <any>
#include <type_traits>
#include <typeindex>

#include "core/EventKeys.h"
#include "core/Prelude.h"

/// A value of any enumeration. Equal numbers of different enumerations are different ids.
struct EventId {
  template <class Enum>
  requires std::is_enum_v<Enum> EventId(Enum key) : type(typeid(Enum)), value(static_cast<int>(key)) {}

  auto operator<=>(const EventId&) const = default;

  std::type_index type;
  int value;
};

/// One parameter of an event: any copyable value, or nothing. Every kind of text is kept as `std::string`.
class EventParam {
 public:
  EventParam() = default;
  template <class T>
  EventParam(T value) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, std::string_view>) {
      value_ = std::string(value);
    } else {
      value_ = std::move(value);
    }
  }

  bool IsEmpty() const { return !value_.has_value(); }
  /// The value if it is exactly a T, else null.
  template <class T>
  const T* If() const {
    return std::any_cast<T>(&value_);
  }
  /// The value, which must be exactly a T; otherwise the listener fails with a logged error.
  template <class T>
  const T& As() const {
    if (const T* value = If<T>()) return *value;
    ThrowWrongType(typeid(T));
  }
  /// The value, or `fallback` when nothing was sent.
  template <class T>
  T Or(T fallback) const {
    return IsEmpty() ? fallback : As<T>();
  }

 private:
  [[noreturn]] void ThrowWrongType(const std::type_info& wanted) const;

  std::any value_;
};

/// What a listener receives.
struct EventObj {
  EventId Key;
  EventParam Param1, Param2, Param3;
};

/// The main thread's broadcast bus. Listeners run inside `Send`, in the order added, over the list as it was when the
/// send began; one whose owner is gone is never called. A listener that throws is logged and ends that send.
///
///     EventCenter::AddListener(EventKeys::EventItemNumChange, this, &CoinCounter::Refresh);
///     EventCenter::Send(EventKeys::EventWordCompleted, word);
class EventCenter {
 public:
  using Listener = std::function<void(const EventObj&)>;

  /// `listener` is a callable or a member function of the owner, taking either `const EventObj&` or nothing.
  template <class OwnerPtr, class Callable>
  static void AddListener(EventId key, OwnerPtr owner, Callable listener) {
    Add(key, owner, [=](const EventObj& event) mutable {
      if constexpr (!std::is_member_function_pointer_v<Callable>) {
        Invoke(event, listener);
      } else {
        Invoke(event, listener, owner);
      }
    });
  }
  /// Removes the last listener that `owner` added for `key`.
  static void RemoveListener(EventId key, const OwnerRef& owner);
  /// Removes all listeners of `owner`, for every key.
  static void RemoveListeners(const OwnerRef& owner);
  static void RemoveAllListener(EventId key);
  static void Clear();

  static void Send(EventId key, EventParam param1 = {}, EventParam param2 = {}, EventParam param3 = {});
  static void Send(const EventObj& event);

 private:
  template <class Callable, class... Target>
  static void Invoke(const EventObj& event, Callable& listener, Target... target) {
    if constexpr (std::is_invocable_v<Callable&, Target..., const EventObj&>) {
      std::invoke(listener, target..., event);
    } else {
      std::invoke(listener, target...);
    }
  }
  static void Add(EventId key, OwnerRef owner, Listener listener);
};
