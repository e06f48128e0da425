/*
 * Keeps the player's login history, identifiers and test tags in saved storage. The constructor
 * reads what the previous run left, and Login then writes this run's values over it. Identifiers
 * are created or fetched on first request and saved in DUser, so later calls return the same one.
 */
#include "services/device/PlayerInfo.h"

#include <algorithm>

#include "core/Dates.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "platform/Crypto.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "save/DUser.h"
#include "save/SettingsX.h"
#include "services/device/Devices.h"
#include "services/device/NativeCaller.h"

namespace {

// These two are stored without the module's prefix.
constexpr const char* kSegment = "player_segment";
constexpr const char* kTestTags = "abtest_tags";

constexpr int kSegmentCount = 1000;
/// A device that withholds its advertising id gives one of zeros.
constexpr std::string_view kZeroedId = "-0000-0000-";

int LoadSegment() {
  // A negative value means none is stored. The draw is saved at once, so the player keeps the
  // segment in later runs.
  if (Prefs::GetInt(kSegment, -1) < 0) Prefs::SetInt(kSegment, Random::Range(0, kSegmentCount));
  return Prefs::GetInt(kSegment);
}

}  // namespace

// These copies are taken before Login overwrites the stored values, so lastVersionName_ still
// names the version of the previous run.
PlayerInfo::PlayerInfo()
    : SaveRecord("Player"),
      lastLoginTime_(StoredLoginTime()),
      lastVersionName_(StoredLastVersionName()),
      segment_(LoadSegment()) {}

void PlayerInfo::Login() {
  const int64_t now = Tools::GetCurrentTimeUnix();
  const std::string version = AppInfo::VersionName();
  if (IsFirstLogin()) {
    lastLoginTime_ = now;
    SetStoredFirstOpenTime(now);
    SetStoredFirstVersion(version);
    SetStoredFirstVersionCode(AppInfo::VersionCode());
  }
  SetStoredLastVersionCode(AppInfo::VersionCode());
  SetStoredLastVersionName(version);
  // Compares with lastLoginTime_, the copy from the previous run, and not with the stored time. A
  // second launch on the same day therefore adds no day.
  if (!HasLoginToday(now)) SetDaysLogins(DaysLogins() + 1);
  SetStoredLoginTime(now);

  DUser& user = DUser::Instance();
  user.CheckTodayFirstLoginStatus();
  user.SetTodayLoginCount(user.TodayLoginCount() + 1);
}

void PlayerInfo::Clear() {
  // These are stored as longs, so they are deleted through SettingsX, with the key that StoreKey
  // builds.
  for (const char* key : {kLastLoginTime, kFirstOpenTime, kDaysLogins}) SettingsX::DeleteLong(StoreKey(key));
  Delete(kFirstVersion);
  Delete(kFirstVersionCode);
}

DateTime PlayerInfo::FirstOpenTime() const {
  // Before the first login there is no opening time to convert, so the default DateTime stands for
  // none.
  return IsFirstLogin() ? DateTime() : Dates::GetDateTimeFromTimeStamp(static_cast<double>(FirstOpenTimeInSecond()));
}

int PlayerInfo::DaysToInstall() const { return Dates::DaysSince(FirstOpenTimeInSecond()); }

int PlayerInfo::HoursToInstall() const {
  return Dates::HoursBetween(FirstOpenTimeInSecond(), Tools::GetCurrentTimeUnix());
}

bool PlayerInfo::HasLoginToday(int64_t time) const {
  // A time below 1 means that no login is known, which must not pass for a login on the day of the
  // epoch.
  return lastLoginTime_ >= 1 && Dates::DaysBetween(lastLoginTime_, time) == 0;
}

std::string PlayerInfo::GetUserId() {
  DUser& user = DUser::Instance();
  // Blank covers whitespace too. Once made, the id is saved before it is returned, so every later
  // call agrees.
  if (Text::IsBlank(user.SavedUuid())) user.SetSavedUuid(Crypto::NewGuid());
  return user.SavedUuid();
}

std::string PlayerInfo::GetUserUniqueIdentiferCode() {
  DUser& user = DUser::Instance();
  // The first choice is final: if the user id was saved because no advertising id was usable, one
  // that appears later changes nothing.
  if (user.SavedUniqueIdentifier().empty()) {
    const std::string advertisingId = GetGAID();
    // "00000000-0000-0000-0000-000000000000" contains kZeroedId and is refused, since all devices
    // that withhold their id would share it.
    const bool usable = !advertisingId.empty() && !Text::Contains(advertisingId, kZeroedId);
    user.SetSavedUniqueIdentifier(usable ? advertisingId : GetUserId());
  }
  return user.SavedUniqueIdentifier();
}

std::string PlayerInfo::GetGAID() {
  DUser& user = DUser::Instance();
  if (user.EsSavedGAID().empty()) {
    // An empty answer is not saved, so the next call asks the native layer again; a saved id is no
    // longer refreshed.
    if (const std::string id = NativeCaller::GetGAID(); !id.empty()) user.SetEsSavedGAID(id);
  }
  return user.EsSavedGAID();
}

std::string PlayerInfo::GetIDFA() const { return DUser::Instance().EsSavedIDFA(); }

std::string PlayerInfo::GetLocalCheckCode() {
  DUser& user = DUser::Instance();
  // Stored without dashes, and created only once, like the user id.
  if (Text::IsBlank(user.LocalCheckCode())) user.SetLocalCheckCode(Text::Replace(Crypto::NewGuid(), "-", ""));
  return user.LocalCheckCode();
}

void PlayerInfo::SetUserAgeAndGender(const std::string& gender, int age) {
  SetStoredAge(age);
  SetStoredGender(gender);
}

std::vector<std::string> PlayerInfo::ABTestTags() const { return SettingsX::GetStringArray(kTestTags); }

void PlayerInfo::AddTestTags(const std::string& tag) {
  auto tags = ABTestTags();
  // A tag already present is not added again, and the order of the others stays.
  if (std::ranges::count(tags, tag) == 0) tags.push_back(tag);
  SettingsX::SetStringArray(kTestTags, tags);
}

void PlayerInfo::SetTestTags(const std::vector<std::string>& tags) {
  Logging::Debug("PlayerInfo.SetTestTags({0})", Text::Join(tags, ","));
  // Replaces the whole list as given; unlike AddTestTags, it does not look for duplicates.
  SettingsX::SetStringArray(kTestTags, tags);
}

void PlayerInfo::ResetTestTags() { SettingsX::SetStringArray(kTestTags, {}); }
