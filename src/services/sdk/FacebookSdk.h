#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// The access token of the signed-in Facebook user.
struct FacebookAccessToken {
  std::string tokenString;
  std::string userId;
  /// Unix seconds.
  int64_t expirationTime = 0;
};

/// The Facebook SDK, as far as the game uses it. Main thread only; callbacks come in a later frame.
class IFacebookSdk {
 public:
  static std::unique_ptr<IFacebookSdk> Create();
  virtual ~IFacebookSdk() = default;

  virtual bool IsInitialized() const = 0;
  virtual void Init(const std::string& appId, const std::string& clientToken, std::function<void()> onInitComplete) = 0;
  virtual void ActivateApp() = 0;
  virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
  virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;

  /// Asks the player to sign in; the callback follows whether or not they did.
  virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                        std::function<void()> onResult) = 0;
  virtual void LogOut() = 0;
  /// A sign-in lasts across runs until LogOut.
  virtual bool IsLoggedIn() const = 0;
  virtual std::optional<FacebookAccessToken> CurrentAccessToken() const = 0;
  /// Empty while nobody is signed in.
  virtual std::string CurrentProfileName() const = 0;
};
