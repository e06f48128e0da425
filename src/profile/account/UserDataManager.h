#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "core/Singleton.h"
#include "platform/JsonFwd.h"
#include "profile/account/AppleManager.h"
#include "profile/account/UserDataHelper.h"

struct EventObj;

/// The backup of the player's data at the backend. A sign-in logs in there and fetches the account's values; once the
/// home page shows they are merged with the device's, and from then on every change that a data module announces is
/// uploaded, until the player signs out.
///
/// Replies arrive on worker threads; the merge, its events and its tips run on the main thread. A sign-out drops a
/// merge that still waits and every reply still on its way.
class UserDataManager : public Singleton<UserDataManager> {
 public:
  UserDataManager();
  ~UserDataManager();

  /// Once, at start-up.
  void Init();

  /// A sign-in that the player asked for.
  void OnLogin(LoginType type, AppleManager::Callback callback = {});
  void OnLogOut(LoginType type);
  /// The backend login, then the fetch and the merge.
  void UserLogin(LoginType type);
  /// The listener of EventUploadUserData2Server.
  void UploadData2Server(const EventObj& event);
  /// The home page shows and no merge has completed since the last sign-out.
  bool IsHomePanel() const;
  /// One merge; false when the document holds nothing to merge.
  bool TrySyncUserData(const Json& document);

  LoginType CurrentLoginType() const;
  bool ServerCheckComplete() const { return serverCheckComplete_; }
  std::string UserLoginFalseErrorCode() const;

 private:
  std::string LoginBody(LoginType type) const;
  bool IsCurrent(uint64_t session) const;
  void OnLoginFailed(LoginType type, uint64_t session, const std::string& errorCode);
  void OnFetched(uint64_t session, const std::string& reply);
  void LogConnect(int levelBefore);

  std::unique_ptr<UserDataHelper> userDataHelp_;
  bool serverCheckComplete_ = false;
  bool isManualLogin_ = false;
  /// The merge that waits for the home page; renewed at a sign-out.
  Owner waiting_;

  mutable std::mutex mutex_;
  LoginType currentLoginType_ = LoginType::Null;
  std::string userLoginFalseErrorCode_;
  /// Grows at each sign-out; a reply to a request of an earlier one is dropped.
  uint64_t session_ = 0;
};
