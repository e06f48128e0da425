#include "remoteconfig/sdk/core/UserPropertyService.h"

#include <fmt/format.h>

#include "platform/Crypto.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "remoteconfig/sdk/base/ThreadSwitcher.h"
#include "remoteconfig/sdk/core/Config.h"
#include "remoteconfig/sdk/update/ConfigUpdateService.h"

namespace remoteconfig {
namespace {

constexpr int kSegments = 100;

constexpr Setting<bool> NewUserFlag(Stream stream) {
  return stream == Stream::Objects ? settings::NewInitialUserObjects : settings::NewInitialUser;
}

bool IsSameNumber(const std::string& text, double value) {
  const auto parsed = platform::Text::ParseDouble(text);
  return parsed && fmt::format("{:.15g}", *parsed) == fmt::format("{:.15g}", value);
}

bool Allows(const CustomAudiencePropertyMeta& meta, const CustomUserProperty& property) {
  if (meta.type != property.contentType || !property.value) return false;
  if (meta.selectValues.empty()) return true;
  return std::ranges::any_of(meta.selectValues, [&](const std::string& allowed) {
    if (const auto* text = std::get_if<std::string>(&*property.value)) return *text == allowed;
    if (const auto* number = std::get_if<double>(&*property.value)) return IsSameNumber(allowed, *number);
    return true;
  });
}

}  // namespace

/// Writes the user properties that differ from the stored ones.
class UserPropertyService::ModelEditor {
 public:
  explicit ModelEditor(SettingsService& settings) : settings_(settings) {}

  template <class T>
  ModelEditor& Set(Setting<T> setting, typename Setting<T>::Type value) {
    if (settings_.Get(setting) == value) return *this;
    settings_.Put(setting, std::move(value));
    isChanged_ = true;
    return *this;
  }

  void Apply() {
    if (isChanged_)
      settings_.Put(settings::UserPropertyVersion, settings_.Get(settings::UserPropertyVersion).value_or(1));
    settings_.Apply();
  }

 private:
  SettingsService& settings_;
  bool isChanged_ = false;
};

bool UserPropertyService::Init() {
  session_.AddListener(*this);

  const PlatformFacts& facts = platform_.Facts();
  ModelEditor editor(settings_);
  if (!settings_.Get(settings::FirstLaunchTime)) SetFirstLaunchProperties(editor);
  editor.Set(settings::OsVersion, facts.osVersion)
      .Set(settings::AppVersion, facts.appVersionName)
      .Set(settings::DeviceModel, facts.deviceModel)
      .Set(settings::DeviceBrand, facts.deviceBrand)
      .Set(settings::SdkVersion, alias_.Alias().currentSdkVersion);
  SetChangeableFacts(editor);
  editor.Apply();

  platform_.RefreshAdvertisingId([this](const std::string& id) {
    ThreadSwitcher::RunOnSerialThread([this, id] { ModelEditor(settings_).Set(settings::AdvertisingId, id).Apply(); });
  });
  return true;
}

void UserPropertyService::SetFirstLaunchProperties(ModelEditor& editor) {
  const PlatformFacts& facts = platform_.Facts();
  const bool isUpgradeUser = Services().UpgradeUser();
  if (isUpgradeUser) editor.Set(settings::UpgradeFromAppVersionWithoutQv, true);
  editor.Set(settings::DeviceId, platform::Crypto::NewGuid())
      .Set(settings::BundleId, facts.packageName)
      .Set(settings::Platform, facts.platform)
      .Set(settings::DeviceType, facts.deviceType)
      .Set(settings::QvSegment, platform::Random::Range(0, kSegments));
  if (!isUpgradeUser && !settings_.Get(settings::InstallAppVersion)) {
    editor.Set(settings::InstallAppVersion, facts.appVersionName);
  }
  settings_.Put(settings::FirstLaunchTime, DateTime::UtcNow())
      .Put(settings::FirstLaunchSdkVersion, alias_.Alias().currentSdkVersion)
      .Put(settings::NewInitialUser, true)
      .Put(settings::NewInitialUserObjects, true);
}

void UserPropertyService::SetChangeableFacts(ModelEditor& editor) const {
  const PlatformFacts& facts = platform_.Facts();
  editor.Set(settings::Language, facts.language)
      .Set(settings::Timezone, facts.timeZone)
      .Set(settings::LocaleCountry, facts.localeCountry)
      .Set(settings::SimCountry, facts.simCountry)
      .Set(settings::ScreenWidth, facts.screenWidth)
      .Set(settings::ScreenHeight, facts.screenHeight);
}

void UserPropertyService::OnSessionForeground() {
  ModelEditor editor(settings_);
  SetChangeableFacts(editor);
  editor.Apply();
}

void UserPropertyService::OnConfigUpdate(const Config& config) {
  if (!config.userPropertyConfig) return;
  const auto& [metas, jsonId, qvId] = *config.userPropertyConfig;
  settings_.Put(settings::CustomAudiencePropertyMetas, metas);
  ModelEditor(settings_).Set(settings::QvId, qvId).Set(settings::JsonId, jsonId).Apply();
}

UserProperty UserPropertyService::CurrentProperty() const {
  UserProperty current;
  ForEachUserProperty([&](auto setting, auto field, Disclosure) { current.*field = settings_.Get(setting); });
  return current;
}

NetworkUserProperty UserPropertyService::UserPropertyForNetworkRequest(bool isGetRequest) const {
  const auto lastDownload = settings_.Get(settings::LastRequestSucceedTime);
  const bool isFirstGetToday = !lastDownload || lastDownload->Date() != DateTime::UtcNow().Date();

  UserProperty toSend;
  UserProperty known = settings_.Get(settings::LastServiceSideUserProperty).value_or(UserProperty{});
  ForEachUserProperty([&](auto setting, auto field, Disclosure disclosure) {
    if (disclosure == Disclosure::Never || (disclosure != Disclosure::Always && !isGetRequest)) return;
    const auto value = settings_.Get(setting);
    if (disclosure == Disclosure::WhenChanged && !isFirstGetToday && value == known.*field) return;
    toSend.*field = known.*field = value;
  });
  if (isGetRequest) toSend.getSampleData = !settings_.Get(settings::SampleStatus);
  return {std::move(toSend), std::move(known)};
}

bool UserPropertyService::IsNewInitialUser(Stream stream) const {
  return settings_.Get(NewUserFlag(stream)).value_or(true);
}

void UserPropertyService::SetIsNotNewInitialUser(Stream stream) {
  ModelEditor(settings_).Set(NewUserFlag(stream), false).Apply();
}

GdprConsentStatus UserPropertyService::Consent() const {
  return settings_.Get(settings::GdprConsentStatus).value_or(GdprConsentStatus::UNDETERMINED);
}

bool UserPropertyService::IsUpgradeUser() const {
  return settings_.Get(settings::UpgradeFromAppVersionWithoutQv).value_or(false);
}

void UserPropertyService::SetAudienceProperties(ModelEditor& editor,
                                                const std::vector<CustomUserProperty>& properties) const {
  const auto metas = settings_.Get(settings::CustomAudiencePropertyMetas).value_or(CustomAudiencePropertyMetas{});
  auto custom = settings_.Get(settings::CustomUserProperties).value_or(CustomUserProperties{});
  const int storedVersion = custom.version;
  for (const CustomUserProperty& property : properties) {
    const auto meta =
        std::ranges::find(metas.rbegin(), metas.rend(), property.name, &CustomAudiencePropertyMeta::field);
    if (meta == metas.rend() || !Allows(*meta, property)) continue;
    custom.properties.Put(property);
    ++custom.version;
  }
  if (custom.version != storedVersion) editor.Set(settings::CustomUserProperties, std::move(custom));
}

void UserPropertyService::Apply(const UserPropertyEdit& edit, bool isRefreshConfig) {
  ModelEditor editor(settings_);
  bool isChanged = !edit.audienceProperties.empty();
  if (const auto consent = edit.gdprConsentStatus) {
    isChanged |= consent == GdprConsentStatus::GRANTED && consent != Consent() && IsNewInitialUser(Stream::Normal);
    editor.Set(settings::GdprConsentStatus, *consent);
  }
  if (const auto& id = edit.customerUserId) {
    isChanged |= !id->empty() && settings_.Get(settings::CustomerUserId).value_or("").empty();
    editor.Set(settings::CustomerUserId, *id);
  }
  SetAudienceProperties(editor, edit.audienceProperties);
  editor.Apply();

  auto* updates = Services().Get<ConfigUpdateService>();
  if (!updates || !(isRefreshConfig || isChanged)) return;
  updates->RefreshConfig(isRefreshConfig ? RequestReason::CUSTOM_AUDIENCE_CHANGE_FORCE_REFRESH
                                         : RequestReason::CUSTOM_AUDIENCE_CHANGE);
}

}  // namespace remoteconfig
