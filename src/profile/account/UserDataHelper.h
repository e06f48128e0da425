#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/JsonFwd.h"
#include "platform/Owner.h"
#include "profile/account/QuorvaneService.h"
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

/// The merge of the backup with the data on the device, and the upload of what the device wins.
///
/// A check code names the installation that wrote the backup last. While it is this one, the device wins; when it is
/// another, assets come from the backup and progress takes the further of the two. A count that only grows is never
/// lowered: while this install wrote last, the backup keeps a further one, which another install signed in at the same
/// time may have reached.
///
/// Live changes go up one batch at a time, in the order they came, a later change of a key standing for the earlier.
/// A batch reads the backup's values of its counts first: one that only grows is never lowered, and a count that play
/// adds to and spends from goes up as the backup's with what the device gained or spent since the two last agreed, so
/// that another install's gains are neither lowered nor lost; the device then takes the sum.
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
  };

  static constexpr size_t MaxUploadDatasCount = 10;

  explicit UserDataHelper(IQNService& service) : mNetService(service) {}

  static UploadRule RuleOf(UserDataModule module);
  void Listen(Listener listener) { listener_ = std::move(listener); }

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
  /// Notes a count that play adds to as one that the device and the backup both hold.
  void Agree(UserDataModule module, const std::string& key, const std::string& value);
  bool IsOtherInstall() const;

  /// A live change of one value.
  struct Change {
    UserDataModule module = UserDataModule::None;
    std::string key, value;
  };
  using Changes = std::map<std::string, Change>;
  /// What a batch sends of a value, and what the device takes once it is stored.
  struct Sending {
    Change change;
    std::string value;
  };

  void SendWaiting();
  void OnRead(const Changes& batch, const Net::RequestResult& read);
  void SendBatch(std::vector<Sending> sending);
  void OnStored(const std::vector<Sending>& chunk, const Net::RequestResult& result);
  /// Back among those waiting, unless a later change of the same key came meanwhile.
  void Requeue(const Change& change);
  void Patch(const std::map<UserDataModule, UserDataTexts>& patches);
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
  /// Of each count that play adds to, the value that the device and the backup held when they last agreed.
  std::map<std::string, int64_t> agreed_;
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
