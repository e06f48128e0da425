#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "remoteconfig/sdk/facade/QvSDK.h"

class QvUserPropertyManager;

namespace remoteconfig {
class WzQvServiceMan;
}

/// The session controller that the game hands to the SDK and that the native bridge drives.
class MyQvSessionController : public QvSessionController, public Singleton<MyQvSessionController> {
 public:
  /// The platform reported the first session before the SDK was up, so it is reported again.
  void FirstStart();
};

/// Starts the remote-config SDK, and wraps it for the rest of the game. Main thread only.
class QvMain : public Singleton<QvMain> {
 public:
  QvMain();

  /// Starts the SDK, unless this install predates it. Returns once the shipped and the stored values are loaded (it
  /// never waits for the network), so OnInitSuccess always runs in the next frame, ahead of every manager.
  void Init(bool bIsGdpr);
  /// Starts the first session, binds the game's topics and applies their table overrides.
  void OnInitSuccess();
  bool InitComplete() const { return initComplete_; }

  /// Call before Init: the values of a cases file ({"TOPIC_ID": {"key": value}}) are then in force from the start, as
  /// if they had been served. Throws std::runtime_error, with one clear line, for a file that is not of that form or
  /// names an unknown topic or key.
  void UseCases(const std::filesystem::path& file);

  /// The setters do nothing before InitComplete, or for an empty key or text.
  void SetCustomProperty(const std::string& key, const std::string& value);
  void SetCustomProperty(const std::string& key, double value);
  void SetLevelCustomProperty(const std::string& key, int value);

  void LoggerAppEvent(std::string name, std::optional<double> value = std::nullopt);

  /// The platform reported "net_connected". Any thread.
  static void OnNetworkConnected();

  static void QvDebugLog(std::string_view text);

 private:
  void OnSdkStarted(bool bIsGdpr);
  std::optional<QvUserProperty> UserPropertyFor(const std::string& key) const;

  std::shared_ptr<remoteconfig::WzQvServiceMan> host_;
  std::string customerUserId_;
  bool initComplete_ = false;
  std::shared_ptr<QvUserPropertyManager> userPropertyManager_;
};
