#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "profile/profile/PersonalInformationTabs.h"
#include "profile/profile/UserInformationError.h"
#include "save/ADataPersistance.h"
#include "save/LocalDataModule.h"

struct EventObj;

/// The profile's events; `Param1` carries the new value.
enum class PersonalInformationEventKeys {
  EventOnUserNameChange = 0,       ///< the name (text)
  EventOnUserNameColorChange = 1,  ///< sent by nothing
  EventOnUserHeadChange = 2,       ///< the head id (int)
  EventOnUserHeadFrameChange = 3,  ///< the frame id (int)
};

/// The player's profile: a user id by which the races know the player's own row, a display name, the head and frame
/// shown, and when each head and frame item was first owned. Heads and frames are bag items; the profile records only
/// which are in use. Every change is checked here, announced, and offered to the backup.
class PersonalInformationManager : public ADataPersistanceSingleton<PersonalInformationManager>,
                                   public ILocalDataModule {
 public:
  using AcquisitionOrder = std::map<int, int64_t>;  ///< item id -> Unix seconds

  /// What GetUserId answers before the first Init.
  static constexpr const char* kEmptyGuid = "00000000-0000-0000-0000-000000000000";

  PersonalInformationManager() : ADataPersistanceSingleton("PersonalInformationManager") {}

  /// Once, at start-up, after the bag and the tables: grants a new player's heads and frames.
  void Init();

  // Queries

  std::string GetUserId() const;
  /// A fresh default name, not stored, while none is stored.
  std::string GetUserName() const;
  /// "U" and seven or eight digits.
  static std::string GetDefaultUserName();
  /// Whether a name is of that form, as no name the player typed is likely to be.
  static bool IsDefaultUserName(std::string_view name);
  int GetUserHead() const { return GetData("UserHead", 0); }
  int GetUserHeadFrame() const { return GetData("UserHeadFrame", 0); }
  AcquisitionOrder GetUserHeadOrder() const { return ReadOrder("UserHeadOrder"); }
  AcquisitionOrder GetUserHeadFrameOrder() const { return ReadOrder("UserHeadFrameOrder"); }
  /// A random default head with its frame; (0, 0) when the table has none.
  static std::pair<int, int> GetDefaultUserHeadAndFrame();
  const std::vector<std::unique_ptr<IPersonalInformationTab>>& GetTabs() const { return tabs_; }

  // Checks: true when valid, with the code in `error` either way

  static bool CheckUserNameRightful(const std::string& name, UserInformationError& error);
  static bool CheckUserHeadRightful(int headId, UserInformationError& error);
  static bool CheckUserHeadFrameRightful(int frameId, UserInformationError& error);

  // Changes. `uploadServer` offers the changed key to the backup.

  /// The name is stored exactly as typed.
  bool RequestChangeUserName(const std::string& name, UserInformationError& error, bool uploadServer);
  /// Also shows the head's own frame, unless the current one outranks it.
  bool RequestChangeUserHead(int headId, UserInformationError& error, bool uploadServer);
  bool RequestChangeUserHeadFrame(int frameId, UserInformationError& error, bool uploadServer);
  void TryReplaceHeadFrameByPriority(int frameId, bool uploadServer);

  // The backup

  DataValueType ValueType() const override { return DataValueType::String; }
  LocalData GetLocalData() override;
  void UploadData2Server(const std::vector<std::string>& keys);
  /// The synced keys' texts; all five, in their order, for an empty list.
  UserDataTexts UploadInfo(const std::vector<std::string>& keys) const;

 private:
  AcquisitionOrder ReadOrder(std::string_view key) const;
  void SaveOrder(std::string_view key, const AcquisitionOrder& order);
  void TryInitDefaultInfo();
  void RecordAcquisition(int itemType, std::string_view key);
  void OnItemNumChange(const EventObj& event);
  void OnPatchUserData(const EventObj& event);
  void OnLevelUp();
  /// After a sign-in: the account's name in place of a default one.
  void AdoptSignedInName();

  std::vector<std::unique_ptr<IPersonalInformationTab>> tabs_;
};
