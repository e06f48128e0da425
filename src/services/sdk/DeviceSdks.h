#pragma once

// The device's own services, as far as the game uses them.

#include "core/Prelude.h"
#include "platform/DateTime.h"
#include "platform/EnumNames.h"
#include "services/sdk/Sdk.h"

/// What the app's native layer tells the game; it may call from any thread.
class FerrowBridgeInterface {
 public:
  static constexpr std::string_view kConnected = "net_connected";

  virtual ~FerrowBridgeInterface() = default;
  virtual void SessionStart() = 0;
  virtual void SessionEnd(int64_t durationMs) = 0;
  virtual void OnMoveToForeground() = 0;
  virtual void OnMoveToBackground() = 0;
  virtual void OnConnectionChanged(std::string_view status) = 0;
  virtual void OnGetCustomerUserID(std::string_view id) = 0;
};

/// The app's native layer. NativeCaller documents the answers; the facts may be asked for on any thread.
class INativeApi {
 public:
  enum class Os { Desktop, Android, IOS };
  struct Facts {
    Os os = Os::Desktop;
    std::string osVersion;
    std::string apiLevel;
    std::string brand;
    std::string model;
    std::string cpu;
    std::string simCode;
    std::string simCountry;
    std::string networkOperator;
    float fontScale = 1;
    int screenWidthDp = 0;
    int screenHeightDp = 0;
    bool extraTopSafeDistance = false;
    /// JSON text, or empty.
    std::string safeAreaInsets;
  };

  static std::unique_ptr<INativeApi> Create();
  virtual ~INativeApi() = default;

  /// From now on the layer calls `bridge`, which lasts as long as the process.
  virtual void Connect(FerrowBridgeInterface& bridge) = 0;
  virtual void HideLoading() = 0;
  virtual const Facts& GetFacts() const = 0;
  virtual std::string CountryCode() const = 0;
  virtual std::string LanguageCode() const = 0;
  virtual int TimeZoneMs() const = 0;
  virtual std::string AdvertisingId() = 0;
  virtual int64_t LastActiveTime() const = 0;
  virtual void OpenUrl(const std::string& url) = 0;

  /// An ad of that format was clicked: the next trip to the background is kept for AdReturnTimes.
  virtual void WatchAdReturn(const std::string& adFormat) = 0;
  virtual std::string AdReturnTimes(const std::string& adFormat) const = 0;
  virtual void ClearAdReturnTimes(const std::string& adFormat) = 0;
};

/// The native side of the device ids. Kinds and errors travel as the names of ids::CUIDType and ids::IDsError.
class IDeviceIdsSdk {
 public:
  struct Answer {
    std::string id;
    std::string error;
    /// Of a custom user id only.
    std::string kind;
  };

  static std::unique_ptr<IDeviceIdsSdk> Create();
  virtual ~IDeviceIdsSdk() = default;

  virtual void SetCUID(const std::string& cuid) = 0;
  virtual void Init() = 0;
  virtual Answer GetCUID() = 0;
  virtual Answer GetGAID() = 0;
  /// May call back on any thread.
  virtual void GetGAIDAsync(std::function<void(const Answer&)> onComplete) = 0;
};

/// Notifications that the device shows while the app is away.
class INotificationSdk {
 public:
  struct Channel {
    std::string id;
    std::string name;
    std::string description;
  };
  struct Notification {
    std::string title;
    std::string body;
    /// Local time.
    DateTime deliveryTime;
    std::optional<int> badgeNumber;
    bool reschedule = false;
    std::string group;
    std::string smallIcon;
    std::string largeIcon;
  };

  static std::unique_ptr<INotificationSdk> Create();
  virtual ~INotificationSdk() = default;

  virtual void Initialize(const Channel& channel) = 0;
  /// The notification's id; nothing when it could not be scheduled.
  virtual std::optional<int> Schedule(const Notification& notification) = 0;
  virtual void CancelAllScheduled() = 0;
  virtual void DismissAllDisplayed() = 0;
  /// The notification from which the player opened the app.
  virtual std::optional<int> LastClickedId() const = 0;
};

class IHapticsSdk {
 public:
  enum class Preset { Selection, SoftImpact, LightImpact };

  static std::unique_ptr<IHapticsSdk> Create();
  virtual ~IHapticsSdk() = default;

  virtual bool IsSupported() const = 0;
  virtual bool IsPlaying() const = 0;
  virtual void Stop() = 0;
  virtual void PlayPreset(Preset preset) = 0;
  virtual void PlayEmphasis(float amplitude, float frequency) = 0;
  virtual void PlayConstant(float amplitude, float frequency, Seconds duration) = 0;
  virtual void PlayClip(const std::string& assetPath) = 0;
};

constexpr auto NamesOf(IHapticsSdk::Preset) {
  using enum IHapticsSdk::Preset;
  return std::to_array<EnumName<IHapticsSdk::Preset>>(
      {{Selection, "Selection"}, {SoftImpact, "SoftImpact"}, {LightImpact, "LightImpact"}});
}
