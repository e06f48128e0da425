#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/JsonFwd.h"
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
/// another, assets come from the backup and progress takes the further of the two.
class UserDataHelper {
 public:
  enum class SyncState { None = 0, Server2Local = 1, Local2Server = 2 };

  static constexpr size_t MaxUploadDatasCount = 10;

  explicit UserDataHelper(IQNService& service) : mNetService(service) {}

  void UserLogin(const std::string& body, Net::RequestCallback callback) { mNetService.UserLogin(body, callback); }
  void GetAllData(Net::RequestCallback callback) { mNetService.GetAllData(std::move(callback)); }

  /// One merge of a fetched list; false, with nothing done, for a document that holds no list.
  bool TrySyncLocalData(const Json& document);
  void UpLoadToServer(UserDataModule module, const UserDataTexts& data);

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

  void TakeSnapshot();
  void TrySyncLocalLevelGroupData(const std::vector<UserDataItem>& items);
  void TrySyncData(const std::vector<UserDataItem>& items);
  void UploadSnapshot();
  bool IsOtherInstall() const;

  IQNService& mNetService;
  std::string serverCheckCode;
  std::map<UserDataModule, DataValueType> moduleDataType;
  Snapshot localDatas;
  /// The backup's values that the current merge leaves out, as "KEY=VALUE".
  std::vector<std::string> refused;
};
