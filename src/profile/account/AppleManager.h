#pragma once

#include <functional>
#include <string>

#include "core/Singleton.h"

enum class UserCredentialState { Revoked = 0, Authorized = 1, NotFound = 2 };

/// The front of Sign in with Apple. This platform has none: a login or a query of the credential state is recorded and
/// never answered, and the Apple values stay as stored.
class AppleManager : public Singleton<AppleManager> {
 public:
  struct UserInfo {
    std::string userId, email, displayName, code, idToken, error;
    int userDetectionStatus = 0;
  };
  struct CallbackArgs {
    UserCredentialState credentialState = UserCredentialState::Revoked;
    UserInfo userInfo;
    /// Empty on success.
    std::string error;
  };
  using Callback = std::function<void(const CallbackArgs&)>;

  AppleManager();

  /// Throws std::logic_error while another login waits.
  void Login(Callback callback);
  void Logout();
  /// Throws std::logic_error while another query waits.
  void GetCredentialState(bool refresh = true);
  UserCredentialState GetCurrentCredentialState() const { return m_userCredentialState; }

  /// What a platform with a native sign-in reports.
  void OnLoginAnswer(const UserInfo& answer);
  void OnCredentialStateAnswer(UserCredentialState state);

  std::string m_userId, m_token, m_code;
  UserCredentialState m_userCredentialState = UserCredentialState::Revoked;

 private:
  Callback m_pendingLogin, m_pendingCredentialState;
};
