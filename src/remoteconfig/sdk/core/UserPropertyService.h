#pragma once

#include "remoteconfig/sdk/base/HostServices.h"
#include "remoteconfig/sdk/base/SettingsService.h"
#include "remoteconfig/sdk/core/SessionService.h"

namespace remoteconfig {

/// The changes that the host makes to the user's properties in one go.
struct UserPropertyEdit {
  std::optional<GdprConsentStatus> gdprConsentStatus;
  std::optional<std::string> customerUserId;
  /// Applied in this order; one that the shipped configuration does not allow is ignored.
  std::vector<CustomUserProperty> audienceProperties;
};

/// The user properties of one request.
struct NetworkUserProperty {
  /// Only what the server must be told.
  UserProperty toSend;
  /// What the server knows once the request has succeeded.
  UserProperty latestServiceSideUserProperty;
};

/// Keeps the facts about user and device in the settings, and decides which of them a request carries.
class UserPropertyService final : public InnerService, private SessionListener {
 public:
  using InnerService::InnerService;

  bool Init() override;
  void OnConfigUpdate(const Config& config) override;

  UserProperty CurrentProperty() const;
  NetworkUserProperty UserPropertyForNetworkRequest(bool isGetRequest) const;

  /// True until the stream's first successful download.
  bool IsNewInitialUser(Stream stream) const;
  void SetIsNotNewInitialUser(Stream stream);
  GdprConsentStatus Consent() const;
  bool IsUpgradeUser() const;

  /// Stores the changes, and asks for a download when they may bear on the user's cases or `isRefreshConfig` says so.
  void Apply(const UserPropertyEdit& edit, bool isRefreshConfig);

 private:
  class ModelEditor;

  void OnSessionForeground() override;
  void SetFirstLaunchProperties(ModelEditor& editor);
  void SetChangeableFacts(ModelEditor& editor) const;
  void SetAudienceProperties(ModelEditor& editor, const std::vector<CustomUserProperty>& properties) const;

  SettingsService& settings_ = Require<SettingsService>();
  SessionService& session_ = Require<SessionService>();
  AliasService& alias_ = Require<AliasService>();
  PlatformService& platform_ = Require<PlatformService>();
};

}  // namespace remoteconfig
