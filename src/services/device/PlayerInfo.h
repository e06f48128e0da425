#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "platform/DateTime.h"
#include "save/SaveRecord.h"

/// Who the player is, and when and with which version the app was installed and last started. Times are Unix seconds.
class PlayerInfo : public Singleton<PlayerInfo>, SaveRecord {
 public:
  PlayerInfo();

  /// Records this start; run once, before anything else reads the record.
  void Login();
  /// Forgets the installation and its logins.
  void Clear();

  // ---- The installation

  /// True only before the very first Login.
  bool IsFirstLogin() const { return FirstOpenTimeInSecond() < 0; }
  int64_t FirstOpenTimeInSecond() const { return StoredFirstOpenTime(); }
  /// The minimum date before the first Login.
  DateTime FirstOpenTime() const;
  std::string FirstVersion() const { return StoredFirstVersion(); }
  int FirstVersionCode() const { return StoredFirstVersionCode(); }
  /// Calendar days since the day of installation.
  int DaysToInstall() const;
  int HoursToInstall() const;

  // ---- Logins

  /// The start before this one; this one on the first start.
  int64_t LastLoginTime() const { return lastLoginTime_; }
  /// Whether `time` falls on the day of LastLoginTime.
  bool HasLoginToday(int64_t time) const;
  /// The days after the day of installation on which the app was started.
  int64_t DaysActuallyLogin() const { return DaysLogins(); }
  /// The version of the run before this one.
  const std::string& LastVersionName() const { return lastVersionName_; }
  static const std::string& BeforeLoginLastVersionName() { return Instance().LastVersionName(); }
  /// The version code that the latest Login stored.
  int LastVersionCode() const { return StoredLastVersionCode(); }
  STORED_VALUE(int64_t, AppCenterCrashTimestamp, "appcenter_crash_timestamp");

  // ---- Ids. Each is made on first use and then lasts as long as the installation.

  /// A GUID.
  std::string GetUserId();
  /// The id by which outside services know the player: the advertising id if there was a real one, else the user id.
  std::string GetUserUniqueIdentiferCode();
  /// Empty while the device gives none.
  std::string GetGAID();
  std::string GetAdvertisingId() { return GetGAID(); }
  std::string GetIDFA() const;
  /// 32 hex digits, which the user-data sync compares with the server's.
  std::string GetLocalCheckCode();

  // ---- Audience

  /// A number from 0 to 999, drawn once.
  int Segment() const { return segment_; }
  std::string UserGender() const { return StoredGender(); }
  int UserAge() const { return StoredAge(); }
  void SetUserAgeAndGender(const std::string& gender, int age);

  std::vector<std::string> ABTestTags() const;
  void AddTestTags(const std::string& tag);
  void SetTestTags(const std::vector<std::string>& tags);
  void ResetTestTags();

 private:
  static constexpr const char* kLastLoginTime = "last_login_time";
  static constexpr const char* kFirstOpenTime = "first_open_time";
  static constexpr const char* kDaysLogins = "days_actually_login";
  static constexpr const char* kFirstVersion = "first_version";
  static constexpr const char* kFirstVersionCode = "first_version_code";

  STORED_VALUE(int64_t, StoredLoginTime, kLastLoginTime, -1);
  STORED_VALUE(int64_t, StoredFirstOpenTime, kFirstOpenTime, -1);
  STORED_VALUE(int64_t, DaysLogins, kDaysLogins);
  STORED_VALUE(std::string, StoredFirstVersion, kFirstVersion, "1.0");
  STORED_VALUE(int, StoredFirstVersionCode, kFirstVersionCode, -1);
  STORED_VALUE(std::string, StoredLastVersionName, "last_version_name", "1.0.0");
  STORED_VALUE(int, StoredLastVersionCode, "last_version_code", 1000);
  STORED_VALUE(std::string, StoredGender, "user_gender", "unknow");
  STORED_VALUE(int, StoredAge, "user_age", -1);

  // As they stood before Login overwrote them.
  int64_t lastLoginTime_;
  std::string lastVersionName_;
  int segment_;
};
