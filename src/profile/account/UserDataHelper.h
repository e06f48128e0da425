#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/JsonFwd.h"
#include "platform/Owner.h"
#include "profile/account/QuorvaneService.h"
#include "profile/account/SharedCounts.h"
#include "save/LocalDataModule.h"

/// What kind of value a stored key of the backup holds.
enum class UserDataType { None = 0, Assset = 1, Progress = 2, CheckCode = 3 };

/// How the player signed in.
enum class LoginType { Null = 0, FB = 1, Apple = 2 };

/// A value of the backup, as the merge reads it.
struct UserDataItem {
  UserDataType DataType = UserDataType::None;
  UserDataModule Module = UserDataModule::None;
  std::string Key, Value;
  bool operator==(const UserDataItem&) const = default;
};

/// The merge of the backup with the data on the device, and the upload of what the device changes.
///
/// One rule holds for every path that writes or takes a value: the launch's merge, a sign-in and each live upload. A
/// count that play gains and spends, as the bag's, is the backup's with what this device gained and spent since the
/// two last agreed (see SharedCounts); what only grows, as the levels, takes the further of the two; the rest goes up
/// as the device holds it. The check code still names the install that merged last, for installs that read it.
///
/// Live changes go up one batch at a time, in the order they came, a later change of a key standing for the earlier.
/// A batch reads the backup first, so that the counts add up and nothing that only grows is lowered; the device then
/// takes the counts. A reply that does not come is tried again with the next change; one that the game cannot use
/// stops the live backup, and the next merge sends what waits.
class UserDataHelper {
 public:
  enum class SyncState { None = 0, Server2Local = 1, Local2Server = 2 };
  /// How an upload may change a value that the backup holds.
  enum class UploadRule {
    /// The device's value stands.
    Replace,
    /// Never lowered: the levels, an album's rewarded steps, the daily puzzle's months.
    Grow,
    /// Gained and spent in play, as the bag's counts: each install adds what it changed.
    Add,
  };

  /// What the merge and the uploads tell their caller, on the main thread.
  struct Listener {
    /// The backend refused the session: what was refused waits for `ResendRefused`.
    std::function<void()> sessionRefused;
    /// An upload was taken.
    std::function<void()> uploaded;
    /// The device took counts that another install had raised.
    std::function<void()> tookOtherInstalls;
    /// The backend answered in a way that the game cannot use: the live backup stops.
    std::function<void(const std::string& why)> unusable;
  };

  static constexpr size_t MaxUploadDatasCount = 10;

  explicit UserDataHelper(IQNService& service) : mNetService(service) {}

  static UploadRule RuleOf(UserDataModule module);
  void Listen(Listener listener) { listener_ = std::move(listener); }
  /// The account signed in to, whose agreed counts the device keeps.
  void SetAccount(std::string account) { account_ = std::move(account); }

  void UserLogin(const std::string& body, Net::RequestCallback callback) { mNetService.UserLogin(body, callback); }
  void GetAllData(Net::RequestCallback callback) { mNetService.GetAllData(std::move(callback)); }

  /// One merge of a fetched list; false, with nothing done, for a document that holds no list.
  bool TrySyncLocalData(const Json& document);
  /// A change that a data module announced, once a merge has completed.
  void UpLoadToServer(UserDataModule module, const UserDataTexts& data);
  /// Sends again what the backend refused for the session, after a new login.
  void ResendRefused();
  /// At a sign-out: what waits is dropped, and replies still on their way are ignored.
  void Forget();
  /// Whether the last merge took counts that another install had raised.
  bool TookOtherInstalls() const { return tookOtherInstalls_; }

  /// Nothing for a key that the backup's scheme does not know.
  static std::optional<UserDataItem> ParseJsonDataToUserData(const std::string& contentKey,
                                                             const std::string& contentValue);
  static std::string ServerKey(UserDataModule module, const std::string& key);
  /// Chunks of at most ten keys, in map order.
  static std::vector<IQNService::Texts> SplitUploadData(const IQNService::Texts& data);
  static std::string ModuleName(UserDataModule module);

  const std::string& ServerCheckCode() const { return serverCheckCode; }

 private:
  struct Snapshot {
    /// The modules in the order they were first given.
    std::vector<UserDataModule> order;
    std::map<UserDataModule, std::map<std::string, std::string>> values;
    /// What another install's backup may bring for each value; absent for one that it never brings back.
    std::map<UserDataModule, std::map<std::string, ValueReach>> reach;
  };

  /// Whether the backup's `value` for `key` is one that this device gives and play can reach; notes it when not.
  bool Takes(const UserDataItem& item, const std::string& key);
  void LogRefused();

  /// Sends values as they are, as the merge has ruled them.
  void UploadNow(UserDataModule module, const UserDataTexts& data);
  void TakeSnapshot();
  void TrySyncLocalLevelGroupData(const std::vector<UserDataItem>& items);
  void TrySyncData(const std::vector<UserDataItem>& items);
  void UploadSnapshot();
  /// Adds up, takes and sends every count of the snapshot that play gains and spends.
  void CountShared(const std::vector<UserDataItem>& items, const Json& storages);
  /// This install's name among the parts.
  static std::string Install();
  /// The device's count now, of a value that the bag gives.
  std::optional<int64_t> CurrentCount(UserDataModule module, const std::string& key) const;
  /// One request of the merge's uploads, whose outcome is only logged.
  void UploadChunk(const IQNService::Texts& chunk);
  /// Sends groups of values, each whole within one request.
  void UploadGroups(const std::vector<IQNService::Texts>& groups);
  bool IsOtherInstall() const;

  /// A live change of one value.
  struct Change {
    UserDataModule module = UserDataModule::None;
    std::string key, value;
  };
  using Changes = std::map<std::string, Change>;
  /// What a batch sends for a change: the value, or a count with the values beside it.
  struct Sending {
    Change change;
    IQNService::Texts texts;
  };

  void SendWaiting();
  void OnRead(const Changes& batch, const Net::RequestResult& read);
  void SendBatch(std::vector<Sending> sending);
  void OnStored(const std::vector<Sending>& chunk, const Net::RequestResult& result);
  /// Back among those waiting, unless a later change of the same key came meanwhile.
  void Requeue(const Change& change);
  void Patch(const std::map<UserDataModule, UserDataTexts>& patches);
  /// A reply that cannot be used: what the batch sent waits for the next merge, and the live backup stops.
  void Unusable(const std::string& why);
  ValueReach ReachOf(const Change& change) const;

  IQNService& mNetService;
  Listener listener_;
  bool tookOtherInstalls_ = false;
  /// The live changes not yet sent, by server key.
  Changes waiting_;
  /// Whether a batch is on its way; its chunks still unanswered, and whether the session was refused for one.
  bool sending_ = false;
  size_t unanswered_ = 0;
  bool refusedSession_ = false;
  std::string account_;
  /// Of each count that play gains and spends, what the device and the backup last agreed on.
  SharedCounts::Agreements agreements_;
  /// True while the device takes the backup's values, whose changes then go up no more.
  bool patching_ = false;
  /// Drops the replies of a batch at a sign-out.
  Owner live_;
  std::string serverCheckCode;
  std::map<UserDataModule, DataValueType> moduleDataType;
  Snapshot localDatas;
  /// The backup's values that the current merge leaves out, as "KEY=VALUE".
  std::vector<std::string> refused;
};
