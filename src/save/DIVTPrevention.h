#pragma once

#include <deque>
#include <string>
#include <vector>

#include "save/ADataPersistance.h"

/// What the prevention of invalid ad traffic remembers between runs.
class DIVTPrevention : public ADataPersistanceSingleton<DIVTPrevention> {
 public:
  DIVTPrevention() : ADataPersistanceSingleton("IVTPrevention") {}

  // IVTStatus values: as decided on the device, and as last received from the server.
  STORED_VALUE(int, ClientIVTStatus, "LastIVTStatus");
  STORED_VALUE(int, ServeIVTStatus, "LastServeStatus");
  /// When the device-side prevention last started.
  STORED_VALUE(int64_t, LastPreventionTime, "LastPreventionTime");
  STORED_VALUE(bool, LastPreventionSwitch, "LastPreventionSwitch");
  /// Unix seconds of the last report of the server's state to analytics; 0 for never.
  STORED_VALUE(int64_t, LastEslogServerPreventionStatus, "LastEslogServerPreventionStatus");

  /// The click records of the last five minutes.
  STORED_VALUE(std::vector<std::string>, FiveMinAdPool, "FiveMinAdPool");
  /// Times of recent level completions, oldest first.
  STORED_VALUE(std::deque<int64_t>, LastLevelCompleteTimePool, "LastLevelCompleteTime");

  /// Unix milliseconds at which the click counts were last cleared.
  STORED_VALUE(int64_t, LastADClickTime, "LastAdClickTime");
  /// `adType` is the name of an ad format or an ad network.
  int GetADTodayClickCount(const std::string& adType) const { return GetData(ClickKey(adType), 0); }
  /// Returns the new count.
  int AddADTodayClickCount(const std::string& adType) {
    const int count = GetADTodayClickCount(adType) + 1;
    SaveData(ClickKey(adType), count);
    return count;
  }
  /// Of every format and network that was ever counted.
  void ClearADTodayClickCounts();

 private:
  static std::string ClickKey(const std::string& adType) { return adType + "TodayClickCount"; }
};
