/*
 * Takes a sign-in from the backend login through the fetch to one merge on the main thread, then
 * hands announced changes to the helper until the player signs out. A request captures the session
 * number it started with, and its reply is dropped once OnLogOut has raised that number. The mutex
 * guards the login type, the session number and the last error code, which worker threads touch;
 * the remaining flags have no lock, so replies that change them are first posted to the main
 * thread. A completed merge opens the way for live changes, and a stopped backup closes it.
 */
#include "profile/account/UserDataManager.h"

#include <fmt/format.h>

#include "config/ConfigTranslate.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "engine/Timer.h"
#include "home/HomePage.h"
#include "platform/EnumNames.h"
#include "platform/Json.h"
#include "profile/account/FaceBookManager.h"
#include "save/DPlayData.h"
#include "services/analytics/FileWriteManager.h"
#include "services/analytics/Logger.h"
#include "services/device/MainThreadCommunicator.h"
#include "services/device/PlayerInfo.h"
#include "ui/panel/UIManager.h"
#include "ui/tips/TipsManager.h"

namespace {

std::string_view LoginName(LoginType type) {
  switch (type) {
    case LoginType::FB:
      return "FB";
    case LoginType::Apple:
      return "Apple";
    case LoginType::Null:
      break;
  }
  return "Null";
}

void SyncLog(const std::string& line) {
  Logging::Debug(line);
  FileWriteManager::WriteLog(Analysis::FileWriteType::ServerDataSync, line);
}

}  // namespace

UserDataManager::UserDataManager() = default;
UserDataManager::~UserDataManager() = default;

void UserDataManager::Init() {
  // The helper keeps a reference to the service, which must therefore outlive it.
  userDataHelp_ = std::make_unique<UserDataHelper>(CommonServiceHelper::GetQuorvaneSerivce());
  // An upload that was taken proves a renewed session good, so a later refusal may be answered
  // with a new login again.
  userDataHelp_->Listen({.sessionRefused = [this] { OnSessionRefused(); },
                         .uploaded = [this] { renewedUnused_ = false; },
                         .tookOtherInstalls = [this] { TellTookOtherInstalls(); },
                         .unusable = [this](const std::string& why) { StopBackup(why); }});
  EventCenter::AddListener(EventKeys::EventUploadUserData2Server, this, &UserDataManager::UploadData2Server);
  {
    const std::lock_guard lock(mutex_);
    currentLoginType_ = LoginType::Null;
  }
  serverCheckComplete_ = false;
}

LoginType UserDataManager::CurrentLoginType() const {
  const std::lock_guard lock(mutex_);
  return currentLoginType_;
}

std::string UserDataManager::UserLoginFalseErrorCode() const {
  const std::lock_guard lock(mutex_);
  return userLoginFalseErrorCode_;
}

// Locks the mutex itself, so it must not be called with the lock held: std::mutex is not
// recursive.
bool UserDataManager::IsCurrent(uint64_t session) const {
  const std::lock_guard lock(mutex_);
  return session == session_;
}

// Signing in and out

void UserDataManager::OnLogin(LoginType type, AppleManager::Callback callback) {
  isManualLogin_ = true;
  if (type == LoginType::FB) {
    FaceBookManager::Instance().FBLogin();
  } else if (type == LoginType::Apple) {
    // Only a std::logic_error ends here as a warning; other exceptions reach the caller.
    try {
      AppleManager::Instance().Login(std::move(callback));
    } catch (const std::logic_error& refused) {
      Logging::Warn(refused, "Apple sign-in");
    }
  }
}

void UserDataManager::OnLogOut(LoginType type) {
  if (type == LoginType::Null) return;
  if (type == LoginType::FB) {
    FaceBookManager::Instance().FBLogOut();
  } else {
    AppleManager::Instance().Logout();
  }
  {
    // Type and number change under one lock, so a login reply sees both before or both after the
    // sign-out and cannot set the type back.
    const std::lock_guard lock(mutex_);
    currentLoginType_ = LoginType::Null;
    ++session_;
  }
  serverCheckComplete_ = false;
  isManualLogin_ = false;
  // Ends the wait for the home page. A task already posted but not yet run is stopped by its own
  // IsCurrent check instead.
  waiting_.Renew();
  if (userDataHelp_) userDataHelp_->Forget();
  renewing_ = renewedUnused_ = false;
  SetBackupStopped(false);
  CommonServiceHelper::GetQuorvaneSerivce().ClearSessionToken();
  SyncLog(fmt::format("FB:signed out of {0}", LoginName(type)));
}

// The prefix keeps equal ids of the two platforms apart: 42 becomes "apple:42" or "facebook:42".
// Every type but Apple gets the Facebook form, so the login type must be set before this is
// called.
std::string UserDataManager::AccountName() const {
  if (CurrentLoginType() == LoginType::Apple) return "apple:" + AppleManager::Instance().m_userId;
  return "facebook:" + FaceBookManager::Instance().GetcurrentUserId();
}

std::string UserDataManager::LoginBody(LoginType type) const {
  if (type == LoginType::Apple) {
    const auto& apple = AppleManager::Instance();
    return JsonText(
        {{"login_type", "apple"},
         {"login_info", {{"identity_token", apple.m_token}, {"id", apple.m_userId}, {"code", apple.m_code}}}});
  }
  const auto& facebook = FaceBookManager::Instance();
  return JsonText({{"facebook",
                    {{"access_token", facebook.GetCurrentAsseccToken()},
                     {"id", facebook.GetcurrentUserId()},
                     {"expiration_date", facebook.GetExpirationDate()}}},
                   {"cuid", PlayerInfo::Instance().GetUserUniqueIdentiferCode()}});
}

void UserDataManager::UserLogin(LoginType type) {
  if (!userDataHelp_) return;
  uint64_t session = 0;
  {
    const std::lock_guard lock(mutex_);
    session = session_;
  }
  SyncLog(fmt::format("FB:backend login with {0}", LoginName(type)));
  // On a worker thread from here until the fetched list is posted.
  userDataHelp_->UserLogin(LoginBody(type), [this, type, session](const Net::RequestResult& result) {
    if (!IsCurrent(session)) return;
    if (result.HasError()) return OnLoginFailed(type, session, result.ErrorCode);
    {
      const std::lock_guard lock(mutex_);
      // Compared again under the lock, as a sign-out may have come since the check above; without
      // this the type would be set for a player who has left.
      if (session != session_) return;
      currentLoginType_ = type;
    }
    userDataHelp_->GetAllData([this, session](const Net::RequestResult& fetched) {
      if (!IsCurrent(session)) return;
      if (!fetched.HasError()) return OnFetched(session, fetched.Message);
      SyncLog("FB:the fetch failed: " + fetched.ErrorCode);
      // A backend that answers the list so will not take the backup either: the player is told where the account is
      // shown. One that did not answer is asked again at the next start.
      if (fetched.ErrorCode == Net::RequestResult::kNoReply || fetched.ErrorCode.starts_with('5')) return;
      // A code such as "404" comes this far, while "503" has returned above. The session is
      // checked once more in the task, since a sign-out may run before it.
      MainThreadCommunicator::ExecuteAsync(this, [this, session, code = fetched.ErrorCode] {
        if (IsCurrent(session)) StopBackup("the list of stored values was answered " + code);
      });
    });
  });
}

void UserDataManager::OnLoginFailed(LoginType type, uint64_t session, const std::string& errorCode) {
  {
    const std::lock_guard lock(mutex_);
    userLoginFalseErrorCode_ = errorCode;
  }
  SyncLog(fmt::format("FB:backend login with {0} failed: {1}", LoginName(type), errorCode));
  MainThreadCommunicator::ExecuteAsync(this, [this, type, session, errorCode] {
    if (!IsCurrent(session)) return;
    TipsManager::Instance().ShowTip(Tr("show_regular_fbfailed", errorCode));
    Analysis::Logger::Log("server_data_sync_fail", {{"error_code", errorCode}, {"loginType", LoginName(type)}}, false,
                          false, true);
  });
}

// Parses on the worker thread and shares the document by pointer, so that copying the tasks does
// not copy the list. An empty reply skips the parse and passes on a null document, which
// TrySyncUserData turns down.
void UserDataManager::OnFetched(uint64_t session, const std::string& reply) {
  auto document = std::make_shared<Json>();
  if (!reply.empty()) {
    auto parsed = ParseReply(reply, "FB:the fetched backup");
    if (!parsed) {
      return MainThreadCommunicator::ExecuteAsync(this, [this, session] {
        if (IsCurrent(session)) StopBackup("the fetched list is no JSON");
      });
    }
    *document = std::move(*parsed);
  }
  MainThreadCommunicator::ExecuteAsync(this, [this, session, document] {
    if (!IsCurrent(session)) return;
    Timer::When(
        &waiting_, [this] { return IsHomePanel(); },
        [this, document] {
          // The flag is still false while the merge runs, so UploadData2Server ignores changes
          // announced by the merge itself.
          serverCheckComplete_ = TrySyncUserData(*document);
          if (!serverCheckComplete_) StopBackup("the fetched list cannot be used");
        });
  });
}

// False after a completed merge, so a list fetched again within the same sign-in keeps waiting
// until a sign-out drops it.
bool UserDataManager::IsHomePanel() const { return !serverCheckComplete_ && UI().IsPanelShow<HomePage>(); }

// The merge

bool UserDataManager::TrySyncUserData(const Json& document) {
  if (document.is_null()) {
    SyncLog("FB:the fetched list is empty");
    return false;
  }
  // Read ahead of the merge, which may raise it; the log and the analytics event compare the two
  // levels.
  const int levelBefore = DPlayData::Instance().TopLevel();
  // Must precede the merge, which works with the counts agreed for this account.
  userDataHelp_->SetAccount(AccountName());
  if (!userDataHelp_->TrySyncLocalData(document)) return false;
  // Reached only by a merge that succeeded: a failed one leaves the renewal flags and the stopped
  // state as they were.
  renewing_ = renewedUnused_ = false;
  SetBackupStopped(false);
  if (userDataHelp_->TookOtherInstalls()) TellTookOtherInstalls();
  EventCenter::Send(EventKeys::EventOnUserDataUpdateFb);
  LogConnect(levelBefore);
  SyncLog(fmt::format("FB:merged; level {0} before, {1} after", levelBefore, DPlayData::Instance().TopLevel()));
  return true;
}

void UserDataManager::LogConnect(int levelBefore) {
  const bool apple = CurrentLoginType() == LoginType::Apple;
  Analysis::Params params{{"level_before", levelBefore},
                          {"level_after", DPlayData::Instance().TopLevel()},
                          {"is_manual_login", isManualLogin_}};
  if (apple) {
    params["apple_id"] = AppleManager::Instance().m_userId;
  } else {
    params["fb_id"] = FaceBookManager::Instance().GetcurrentUserId();
  }
  Analysis::Logger::Log(apple ? "apple_connected" : "fb_connected", std::move(params), false, false, true);
}

// Live changes

void UserDataManager::UploadData2Server(const EventObj& event) {
  // A stopped backup takes changes again with the next sign-in's merge, which sends them all.
  if (!serverCheckComplete_ || !userDataHelp_ || backupStopped_) return;
  // An event whose parameters hold other types yields null here and is ignored.
  const UserDataModule* module = event.Param1.If<UserDataModule>();
  const UserDataTexts* texts = event.Param2.If<UserDataTexts>();
  if (!module || !texts) return;
  userDataHelp_->UpLoadToServer(*module, *texts);
}

void UserDataManager::TellTookOtherInstalls() {
  TipsManager::Instance().ShowTip(Tr("fb_synced_other_install"));
  // The coins' counter follows the bag by itself; the crowns' waits to be told.
  EventCenter::Send(EventKeys::EventRefreshCrown);
}

// A dropped session

void UserDataManager::OnSessionRefused() {
  // Several chunks of a batch may be refused together: the first starts the login and the others
  // return here. This check must stay ahead of the next one, because renewedUnused_ is already
  // true while the login is on its way, and a second refusal would stop the backup.
  if (!serverCheckComplete_ || renewing_ || backupStopped_) return;
  if (renewedUnused_) return StopBackup("the new session was refused too");
  const LoginType type = CurrentLoginType();
  if (type == LoginType::Null) return StopBackup("nobody is signed in");
  // The first flag falls when the login is answered, the second only when an upload is taken, a
  // merge succeeds or the player signs out.
  renewing_ = renewedUnused_ = true;
  uint64_t session = 0;
  {
    const std::lock_guard lock(mutex_);
    session = session_;
  }
  SyncLog(fmt::format("FB:the backend refused the session; logging in with {0} again", LoginName(type)));
  userDataHelp_->UserLogin(LoginBody(type), [this, session](const Net::RequestResult& result) {
    MainThreadCommunicator::ExecuteAsync(this, [this, session, result] {
      if (!IsCurrent(session)) return;
      // Cleared before ResendRefused, so that a refusal of what is sent again gets past the first
      // check of OnSessionRefused and stops the backup.
      renewing_ = false;
      if (result.HasError()) return StopBackup("the new login failed: " + result.ErrorCode);
      SyncLog("FB:the session is renewed; the backup goes on");
      userDataHelp_->ResendRefused();
    });
  });
}

void UserDataManager::StopBackup(const std::string& why) {
  SyncLog("FB:the backup stops until the next sign-in: " + why);
  SetBackupStopped(true);
}

void UserDataManager::SetBackupStopped(bool stopped) {
  if (backupStopped_ == stopped) return;
  // Set before the event goes out, so a listener that asks BackupStopped() gets the new state.
  backupStopped_ = stopped;
  EventCenter::Send(BackupEvent::StateChanged);
}
