#pragma once

#include "core/Prelude.h"

/// Base of a process-wide manager: created on first use, on any thread, and never destroyed. It is an `Owner`, so
/// `this` can own callbacks.
template <class T>
class Singleton : public Owner {
 public:
  static T& Instance() {
    static T& instance = *new T;
    return instance;
  }

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  Singleton() = default;
};
