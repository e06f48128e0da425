#pragma once

#include <map>

#include "adevents/AdEventTypes.h"

/// The ad-event library: it follows each ad from request to reward and tells the ad-event collector of every step.
namespace quillet::helper {

/// The identifiers that events carry.
struct AdHelperConfigParam {
  std::string AppInstanceId;
  std::string VerveAppName;
  std::string MintegralAppId;
  /// By the mediation's ad unit id.
  std::map<std::string, std::string> AmazonSlotIds;

  /// Empty when there is none.
  std::string GetAmazonSlotId(const std::string& adUnitId) const;
};

/// The library's entry. All but Init may be called on any thread; AdReporters.h has the steps of an ad.
class AdHelper {
 public:
  /// Starts the library and sends what earlier runs left unsent; a second call does nothing. In manual mode the game
  /// calls the reporters, otherwise they listen to the mediation SDK. Test mode uses the test collector and fraud key,
  /// adds debugging extras and logs every event.
  static void Init(AdHelperConfigParam configParam, bool useManualMode, bool testMode);
  static bool IsManualMode();
  static bool IsTestModeEnabled();
  static void SetManualMode(bool manual);
  static void SetTestModeEnabled(bool enabled);

  /// Empty until one is given.
  static AdHelperConfigParam GetConfigParam();
  static void SetConfigParam(AdHelperConfigParam configParam);

  /// The placement's later ad events carry the chance's name. Before Init no event is sent.
  static void LogAdChance(AdChance adChance, const std::string& placementName, const std::string& placementId,
                          AdFormat adFormat);
  static void LogSlotEvent(int slotId, float value);
};

}  // namespace quillet::helper
