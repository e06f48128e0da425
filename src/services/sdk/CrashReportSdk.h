#pragma once

#include "core/Prelude.h"
#include "services/sdk/Sdk.h"

/// The outside service that collects crashes, as far as the game uses it.
class ICrashReportSdk {
 public:
  static std::unique_ptr<ICrashReportSdk> Create();
  virtual ~ICrashReportSdk() = default;

  /// Calls back on the main thread, in a later frame.
  virtual void Enable(OwnerRef owner, Action onEnabled) = 0;
  virtual void ReportUnhandledExceptions() = 0;
  virtual bool HasCrashedInLastSession() const = 0;
  virtual void SetUserId(const std::string& id) = 0;
};
