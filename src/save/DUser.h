#pragma once

#include <optional>
#include <string>

#include "core/Singleton.h"
#include "save/SaveRecord.h"

/// The player's switches, cached identifiers and login-day bookkeeping. Times are Unix seconds.
class DUser : public Singleton<DUser>, SaveRecord {
 public:
  DUser() : SaveRecord("user") {}

  /// Debug override of the device's country code; not stored.
  static inline std::optional<std::string> GMCountryCode;

  STORED_VALUE(bool, NoAds, "no_ads");
  /// 1 once the rate prompt has been shown.
  STORED_VALUE(int, ReteusIsShow, "rateus_isshow");

  // Identifiers; PlayerInfo makes and hands them out.
  STORED_VALUE(std::string, SavedUuid, "saved_uuid");
  STORED_VALUE(std::string, SavedUniqueIdentifier, "saved_unique_identifier");
  STORED_VALUE(std::string, EsSavedGAID, "EsGAID");
  STORED_VALUE(std::string, EsSavedIDFA, "EsIDFA");
  STORED_VALUE(std::string, LocalCheckCode, "ServerCheckCode");
  STORED_VALUE(std::string, FirebaseInstanceId, "firebase_instance_id");

  // Switches: 1 on, 0 off.
  STORED_VALUE(int, SettingSound, "setting_sound", 1);
  STORED_VALUE(int, SettingMusic, "setting_music", 1);
  STORED_VALUE(int, SettingNotification, "setting_notification", 1);
  STORED_VALUE(int, SettingVibration, "setting_vibration", DefaultVibration());

  STORED_VALUE(std::string, WordRemoteConfig, "WordRemoteConfig");
  STORED_VALUE(int, FirstLogin, "First_Login_game", -1);
  /// The first launch after installation.
  STORED_VALUE(int, FirstLoginTime, "FirstLoginGameTime");
  /// The first login of the latest login day.
  STORED_VALUE(int, TodayFirstLogin, "Today_First_Login");

  /// Run at every start: notes the first login of a new day.
  void CheckTodayFirstLoginStatus();
  /// True throughout the day's first run, and in any run that has lasted into a new day.
  bool IsTodayFirstLogin() const;
  void SetIsTodayFirstLogin(bool value) { todayFirstLogin_ = value; }
  /// Logins today. While IsTodayFirstLogin, reading it restarts the stored count at 1.
  int TodayLoginCount();
  void SetTodayLoginCount(int count);
  /// True in the first run of the day of installation.
  bool FirstLoginAfterInstall() const;
  /// The day of installation is day 1.
  int FirstLoginDays() const;

 private:
  static int DefaultVibration();

  bool todayFirstLogin_ = false;
};
