#pragma once

#include "core/Prelude.h"

class IAdManager;

/// Passes the adapter's events on to the ad-event library.
class AdEventsLogger : public Owner {
 public:
  explicit AdEventsLogger(IAdManager& adManager);

  /// Starts the library, in manual mode.
  static void TryInit(const std::string& verveAppName, const std::string& mintegralAppId,
                      const std::string& firebaseInstanceId);
};
