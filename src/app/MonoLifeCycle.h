#pragma once

#include "core/Prelude.h"

/// Spreads the application's notices: to ads, analytics and reminders, as `ApplicationEvent`s, and to these hooks.
class MonoLifeCycle {
 public:
  /// Starts to hear the engine. Once, at boot.
  static void Connect();

  /// With true for a pause and false for a resume.
  static inline Signal<bool> OnPause;
  static inline Signal<bool> OnFocus;
  static inline Signal<> OnQuit;

 private:
  static void OnApplicationPause(bool paused);
  static void OnApplicationFocus(bool focused);
  static void OnApplicationQuit();
};
