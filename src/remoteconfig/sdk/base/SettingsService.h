#pragma once

#include "remoteconfig/sdk/base/ConfigRecords.h"
#include "remoteconfig/sdk/base/EventData.h"
#include "remoteconfig/sdk/base/Service.h"
#include "remoteconfig/sdk/base/UserProperty.h"

namespace remoteconfig {

/// The key and the type of one of the SDK's settings.
template <class T>
struct Setting {
  using Type = T;
  const char* key;
};

namespace settings {

// The user properties.
inline constexpr Setting<std::string> AccountId{"player_aid"};
inline constexpr Setting<std::string> AdvertisingId{"word_a"};
inline constexpr Setting<int> QvId{"game_index"};
inline constexpr Setting<std::string> AppVersion{"engine_version"};
inline constexpr Setting<int> QvSegment{"channel"};
inline constexpr Setting<std::string> BundleId{"bd_id"};
inline constexpr Setting<std::string> CustomerUserId{"world_player_uid"};
inline constexpr Setting<remoteconfig::CustomUserProperties> CustomUserProperties{"world_player_info"};
inline constexpr Setting<std::string> DeviceBrand{"trade_mark"};
inline constexpr Setting<std::string> DeviceId{"boss_id"};
inline constexpr Setting<std::string> DeviceModel{"phone_type"};
inline constexpr Setting<std::string> DeviceType{"texture"};
inline constexpr Setting<remoteconfig::GdprConsentStatus> GdprConsentStatus{"gcs"};
inline constexpr Setting<bool> GetSampleData{"have_finding_info"};
inline constexpr Setting<std::string> InstallAppVersion{"first_engine_version"};
inline constexpr Setting<std::string> JsonId{"game_id"};
inline constexpr Setting<std::string> Language{"fog"};
inline constexpr Setting<std::string> LocaleCountry{"scene_pos"};
inline constexpr Setting<bool> NewInitialUser{"first_player"};
inline constexpr Setting<bool> NewInitialUserObjects{"first_player_sub_task"};
inline constexpr Setting<std::string> OsVersion{"sys_version"};
inline constexpr Setting<std::string> Platform{"plat_fm"};
inline constexpr Setting<double> SampleRandom{"path_finding_channel"};
inline constexpr Setting<bool> SampleUser{"path_finding_player"};
inline constexpr Setting<int> ScreenHeight{"z"};
inline constexpr Setting<int> ScreenWidth{"x"};
inline constexpr Setting<std::string> SdkVersion{"game_version"};
inline constexpr Setting<TimeSpan> ServerTimeMillisOffset{"world_ts"};
inline constexpr Setting<std::string> SimCountry{"scene_name"};
inline constexpr Setting<std::string> Timezone{"time_belt"};
inline constexpr Setting<bool> UpgradeFromAppVersionWithoutQv{"is_first_game"};
inline constexpr Setting<int> UserPropertyVersion{"player_level"};

// The SDK's own bookkeeping.
inline constexpr Setting<DateTime> FirstLaunchTime{"first_game_time"};
inline constexpr Setting<std::string> FirstLaunchSdkVersion{"first_game_game_version"};
inline constexpr Setting<int> LastAppVersion{"pre_color"};
inline constexpr Setting<std::string> LastAppVersionName{"pre_color_name"};
inline constexpr Setting<DateTime> TodayFirstLaunchTime{"t_first_game_ts"};
inline constexpr Setting<bool> HasShowRtot{"Show_Rtot"};
inline constexpr Setting<DateTime> LogActiveTime{"print_ts"};
inline constexpr Setting<DateTime> ConnectivityChangedTriggerTime{"trigger_scene"};
inline constexpr Setting<DateTime> CustomAudienceChangedTriggerTime{"refresh_scene"};
inline constexpr Setting<EventData> FakeMainAppCloseCache{"fmgc"};
inline constexpr Setting<SampleRatio> EventSampleRatio{"task_finding_channel"};
inline constexpr Setting<remoteconfig::SampleStatus> SampleStatus{"finding_stat"};
inline constexpr Setting<bool> SpMultiLan{"multi_game"};
inline constexpr Setting<int> CustomAudienceChangedGetIntervalInSecs{"refresh_scene_ts"};
inline constexpr Setting<int> ConnectivityChangedGetIntervalInSecs{"trigger_scene_ts"};
inline constexpr Setting<int> TimerGetIntervalInSecs{"auto_refresh_ts"};
inline constexpr Setting<int> RtotPopupGetIntervalInSecs{"dungeon_pop_ts"};
inline constexpr Setting<int> OneTimeGetIntervalInSecs{"dungeon_once_ts"};
inline constexpr Setting<int> ObjectsGetIntervalInSecs{"dungeon_obj_ts"};
inline constexpr Setting<DateTime> LastRequestSucceedTime{"pre_kill_boss_tm"};
inline constexpr Setting<int> LocalLifeTimeCurrentSequenceId{"dungeon_self_sid"};
inline constexpr Setting<remoteconfig::CustomAudiencePropertyMetas> CustomAudiencePropertyMetas{"choose_game"};
inline constexpr Setting<UserProperty> LastServiceSideUserProperty{"pre_boss_player_game"};

}  // namespace settings

/// When a request tells the server a user property.
enum class Disclosure {
  Never,
  Always,
  EveryDownload,
  WhenChanged,  ///< With the first download of a UTC day, and with a later one when it has changed.
};

/// Calls `visit(setting, field, disclosure)` for each user property, in the order of their stored form.
void ForEachUserProperty(auto&& visit) {
  using enum Disclosure;
  visit(settings::AccountId, &UserProperty::accountId, Always);
  visit(settings::AdvertisingId, &UserProperty::advertisingId, WhenChanged);
  visit(settings::QvId, &UserProperty::qvId, Always);
  visit(settings::AppVersion, &UserProperty::appVersion, WhenChanged);
  visit(settings::QvSegment, &UserProperty::qvSegment, WhenChanged);
  visit(settings::BundleId, &UserProperty::bundleId, WhenChanged);
  visit(settings::CustomerUserId, &UserProperty::customerUserId, WhenChanged);
  visit(settings::CustomUserProperties, &UserProperty::customUserProperties, WhenChanged);
  visit(settings::DeviceBrand, &UserProperty::deviceBrand, WhenChanged);
  visit(settings::DeviceId, &UserProperty::deviceId, Always);
  visit(settings::DeviceModel, &UserProperty::deviceModel, WhenChanged);
  visit(settings::DeviceType, &UserProperty::deviceType, Never);
  visit(settings::GdprConsentStatus, &UserProperty::gdprConsentStatus, Never);
  visit(settings::GetSampleData, &UserProperty::getSampleData, Never);
  visit(settings::InstallAppVersion, &UserProperty::installAppVersion, WhenChanged);
  visit(settings::JsonId, &UserProperty::jsonId, EveryDownload);
  visit(settings::Language, &UserProperty::language, WhenChanged);
  visit(settings::LocaleCountry, &UserProperty::localeCountry, WhenChanged);
  visit(settings::NewInitialUser, &UserProperty::newInitialUser, Never);
  visit(settings::NewInitialUserObjects, &UserProperty::newInitialUserObjects, Never);
  visit(settings::OsVersion, &UserProperty::osVersion, WhenChanged);
  visit(settings::Platform, &UserProperty::platform, WhenChanged);
  visit(settings::SampleRandom, &UserProperty::sampleRandom, Never);
  visit(settings::SampleUser, &UserProperty::sampleUser, Never);
  visit(settings::ScreenHeight, &UserProperty::screenHeight, WhenChanged);
  visit(settings::ScreenWidth, &UserProperty::screenWidth, WhenChanged);
  visit(settings::SdkVersion, &UserProperty::sdkVersion, Always);
  visit(settings::ServerTimeMillisOffset, &UserProperty::serverTimeMillisOffset, Never);
  visit(settings::SimCountry, &UserProperty::simCountry, WhenChanged);
  visit(settings::Timezone, &UserProperty::timezone, WhenChanged);
  visit(settings::UpgradeFromAppVersionWithoutQv, &UserProperty::upgradeFromAppVersionWithoutQv, WhenChanged);
  visit(settings::UserPropertyVersion, &UserProperty::userPropertyVersion, Always);
}

/// The host's store of the SDK's small persistent facts. Any thread; a change is seen at once and saved by Apply.
class SettingsService : public Service {
 public:
  using Value =
      std::variant<std::string, int, bool, double, DateTime, TimeSpan, GdprConsentStatus, CustomUserProperties,
                   CustomAudiencePropertyMetas, SampleRatio, SampleStatus, EventData, UserProperty>;

  template <class T>
  std::optional<T> Get(Setting<T> setting) const {
    Value value(std::in_place_type<T>);
    if (!Read(setting.key, value)) return std::nullopt;
    return std::get<T>(std::move(value));
  }

  template <class T>
  SettingsService& Put(Setting<T> setting, typename Setting<T>::Type value) {
    Write(setting.key, Value(std::in_place_type<T>, std::move(value)));
    return *this;
  }

  template <class T>
  SettingsService& Remove(Setting<T> setting) {
    RemoveKey(setting.key);
    return *this;
  }

  /// Saves all settings.
  virtual void Apply() = 0;

 protected:
  /// Reads the setting as the alternative that `value` holds. False when it is absent.
  virtual bool Read(const char* key, Value& value) const = 0;
  virtual void Write(const char* key, const Value& value) = 0;
  virtual void RemoveKey(const char* key) = 0;
};

}  // namespace remoteconfig
