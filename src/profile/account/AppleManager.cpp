/*
 * Keeps the Apple user id, token and code both in memory and in storage, and parks one callback
 * each for a login and a credential query. The id is kept in Prefs, the token and the code in
 * KeyStore. A request just sets its pending callback, and the matching answer method later takes
 * it out and runs it. A non-empty pending callback is also what marks a request as running.
 */
#include "profile/account/AppleManager.h"

#include <stdexcept>

#include "core/EventCenter.h"
#include "platform/KeyStore.h"
#include "platform/Prefs.h"

namespace {

constexpr const char* kUserIdKey = "D_apple_userId";
constexpr const char* kTokenKey = "D_Apple_Token";
constexpr const char* kCodeKey = "D_Apple_Code";

}  // namespace

AppleManager::AppleManager()
    : m_userId(Prefs::GetString(kUserIdKey)),
      m_token(KeyStore::Get(kTokenKey).value_or("")),
      m_code(KeyStore::Get(kCodeKey).value_or("")) {}

void AppleManager::Login(Callback callback) {
  if (m_pendingLogin) throw std::logic_error("Login called while another login is in progress");
  // An empty callback is replaced by one that does nothing, because an empty m_pendingLogin would
  // read as no login in progress.
  m_pendingLogin = callback ? std::move(callback) : [](const CallbackArgs&) {};
}

void AppleManager::Logout() {
  m_userId.clear();
  Prefs::DeleteKey(kUserIdKey);
  m_userCredentialState = UserCredentialState::Revoked;
  // The id is already empty here, so this call sets NotFound and returns before the check that can
  // throw.
  GetCredentialState();
}

void AppleManager::GetCredentialState(bool) {
  if (m_userId.empty()) {
    m_userCredentialState = UserCredentialState::NotFound;
    return;
  }
  if (m_pendingCredentialState) {
    throw std::logic_error("Credential state fetch called while another request is in progress");
  }
  m_pendingCredentialState = [this](const CallbackArgs& args) {
    m_userCredentialState = args.credentialState;
    EventCenter::Send(EventKeys::EventAppleUserCedentialStateChange);
  };
}

void AppleManager::OnLoginAnswer(const UserInfo& answer) {
  Callback callback = std::exchange(m_pendingLogin, nullptr);
  // The arguments carry the credential state from before this answer; the query started below does
  // not change them.
  CallbackArgs args{.credentialState = m_userCredentialState, .userInfo = answer, .error = answer.error};
  if (answer.error.empty()) {
    m_userId = answer.userId;
    m_token = answer.idToken;
    m_code = answer.code;
    GetCredentialState();
    Prefs::SetString(kUserIdKey, m_userId);
    KeyStore::Set(kTokenKey, m_token);
    KeyStore::Set(kCodeKey, m_code);
  }
  if (callback) callback(args);
}

void AppleManager::OnCredentialStateAnswer(UserCredentialState state) {
  // Taken out before it runs, so the callback may start the next query without the throw.
  if (Callback callback = std::exchange(m_pendingCredentialState, nullptr)) callback({.credentialState = state});
}
