#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "remoteconfig/sdk/facade/QvTopic.h"

namespace remoteconfig {
class QvSessionListener;
class ServiceManager;
class UserPropertyService;
struct QvInitOption;
}  // namespace remoteconfig

/// Logs the application's events, which the SDK reports together with the cases in force.
class QvAppEventLogger {
 public:
  QvAppEventLogger(remoteconfig::EventService& events, std::string activeEventName)
      : events_(&events), activeEventName_(std::move(activeEventName)) {}

  /// A name that the shipped configuration does not list is dropped.
  void LogEvent(std::string name, std::optional<double> value = std::nullopt) const;
  /// Logs the once-a-day "active" event.
  void LogActive() const { LogEvent(activeEventName_); }
  void LogExtendedActive() const { LogActive(); }

 private:
  remoteconfig::EventService* events_;
  std::string activeEventName_;
};

/// Collects changes of the user's properties until one of the two Apply operations hands them to the SDK.
class QvUserPropertyEditor {
 public:
  explicit QvUserPropertyEditor(remoteconfig::UserPropertyService& service);
  ~QvUserPropertyEditor();

  QvUserPropertyEditor& SetIsGdprConsentGranted(bool granted);
  QvUserPropertyEditor& SetCustomerUserId(std::string id);
  /// Audience properties count only when the shipped configuration declares them with this type.
  QvUserPropertyEditor& Set(const std::string& name, std::string value);
  QvUserPropertyEditor& Set(const std::string& name, const char* value) { return Set(name, std::string(value)); }
  QvUserPropertyEditor& Set(const std::string& name, double value);
  QvUserPropertyEditor& Set(const std::string& name, bool value);
  QvUserPropertyEditor& SetLevel(const std::string& name, int level);

  void Apply() { Post(false); }
  void ApplyAndRefreshConfig() { Post(true); }

 private:
  struct Cache;

  void Post(bool refreshConfig);

  remoteconfig::UserPropertyService& service_;
  std::unique_ptr<Cache> cache_;
};

/// The user's properties, by which the server picks cases.
class QvUserProperty {
 public:
  explicit QvUserProperty(remoteconfig::UserPropertyService& service) : service_(&service) {}

  QvUserPropertyEditor Edit() const { return QvUserPropertyEditor(*service_); }

 private:
  remoteconfig::UserPropertyService* service_;
};

/// Tells the SDK about the application's sessions, from any thread. What is reported before the SDK is up is dropped.
class QvSessionController {
 public:
  void StartSession();
  /// Without a duration, it is the time since the start.
  void EndSession(std::optional<int64_t> durationMillis = std::nullopt);
  void EnterBackground();
  void EnterForeground();

  /// Serial thread only.
  void SetSessionListener(std::shared_ptr<remoteconfig::QvSessionListener> listener);

 private:
  void Post(std::function<void(remoteconfig::QvSessionListener&)> happening);

  std::shared_ptr<remoteconfig::QvSessionListener> sessionListener_;
};

/// The entry of the remote-config and A/B-test SDK. Its getters answer nothing until it has been initialised.
class QvSDK {
 public:
  /// Called on the SDK's serial thread.
  struct InitializeCallback {
    std::function<void()> onSuccess;
    std::function<void()> onFail;
  };

  /// The game's one. Another must not be destroyed while its threads still have work.
  static QvSDK& Instance();
  QvSDK();
  ~QvSDK();

  /// Starts the SDK on its serial thread and returns at once. Fails when it was started before, or when a service
  /// throws.
  void Initialize(remoteconfig::QvInitOption option, InitializeCallback callback);
  bool IsInit() const { return isInit_; }

  std::shared_ptr<QvTopic> GetTopic(std::string topicId) const;
  std::optional<QvAppEventLogger> AppEventLogger() const;
  std::optional<QvUserProperty> UserProperty() const;

  /// Asks for a download of the topics that are due.
  void RefreshConfig() const;

 private:
  bool Start(const remoteconfig::QvInitOption& option);
  template <class S>
  S* Find() const;

  std::unique_ptr<remoteconfig::ServiceManager> serviceManager_;
  std::atomic<bool> isStarted_ = false;
  std::atomic<bool> isInit_ = false;
};
