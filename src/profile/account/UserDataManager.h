#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "core/Singleton.h"
#include "platform/JsonFwd.h"
#include "profile/account/AppleManager.h"
#include "profile/account/UserDataHelper.h"

struct EventObj;

/// What the backup tells the screens that show the account.
enum class BackupEvent { StateChanged };

/// The backup of the player's data at the backend. A sign-in logs in there and fetches the account's values; once the
/// home page shows they are merged with the device's, and from then on every change that a data module announces is
/// uploaded, until the player signs out.
///
/// Replies arrive on worker threads; the merge, its events and its tips run on the main thread. A sign-out drops a
/// merge that still waits and every reply still on its way.
///
/// A session that the backend no longer knows (it ended it for newer logins of the account, or it restarted) is
/// renewed with a new login, once, and what it refused goes up again; when that fails, or the new session is refused
/// before anything went up, the backup stops until the next sign-in, and says so where the account is shown.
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
  /// Whether the backend refused the session and a new login could not renew it.
  bool BackupStopped() const { return backupStopped_; }
  std::string UserLoginFalseErrorCode() const;

 private:
  std::string LoginBody(LoginType type) const;
  /// The account signed in to, as the device's agreed counts name it.
  std::string AccountName() const;
  bool IsCurrent(uint64_t session) const;
  void OnLoginFailed(LoginType type, uint64_t session, const std::string& errorCode);
  void OnFetched(uint64_t session, const std::string& reply);
  void LogConnect(int levelBefore);
  void TellTookOtherInstalls();
  void OnSessionRefused();
  void StopBackup(const std::string& why);
  void SetBackupStopped(bool stopped);

  std::unique_ptr<UserDataHelper> userDataHelp_;
  bool serverCheckComplete_ = false;
  bool isManualLogin_ = false;
  /// The merge that waits for the home page; renewed at a sign-out.
  Owner waiting_;
  bool renewing_ = false;
  /// A renewed session that nothing has gone up with yet: refused again, it is not renewed again.
  bool renewedUnused_ = false;
  bool backupStopped_ = false;

  mutable std::mutex mutex_;
  LoginType currentLoginType_ = LoginType::Null;
  std::string userLoginFalseErrorCode_;
  /// Grows at each sign-out; a reply to a request of an earlier one is dropped.
  uint64_t session_ = 0;
};
