#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "core/EventCenter.h"

/// The groups in which the backend keeps a player's data.
enum class UserDataModule {
  None,
  BagAsset,
  BagProgress,
  AcStatus,
  LevelGroup,
  LevelProgressNormal,
  DailyV2ItemsProgress,
  DailyV2RewardedState,
  Day7AcRewardDays,
  Cost,
  PersonalInformation,
  ButterFlyCollect,
};

enum class DataValueType { None, Int, Bool, Float, String };

/// Second parameter of EventUploadUserData2Server and EventPatchUserData2Client (the first is the UserDataModule).
using UserDataTexts = std::map<std::string, std::string>;

/// What an EventPatchUserData2Client brings for `module`; null when it is another module's.
inline const UserDataTexts* PatchedValues(const EventObj& event, UserDataModule module) {
  const auto* patched = event.Param1.If<UserDataModule>();
  return patched && *patched == module ? event.Param2.If<UserDataTexts>() : nullptr;
}

/// The whole numbers that play can bring a value to.
struct ValueReach {
  int64_t least = 0;
  int64_t most = 0;

  bool Holds(int64_t number) const { return least <= number && number <= most; }
  bool operator==(const ValueReach&) const = default;
};

struct LocalDataValue {
  UserDataModule module = UserDataModule::None;
  std::variant<int, int64_t, bool, float, std::string> value;
  /// What another install's backup may bring for it; none for a value that the backup never brings back.
  std::optional<ValueReach> reach;

  bool operator==(const LocalDataValue&) const = default;
};

/// Sync key to value.
using LocalData = std::map<std::string, LocalDataValue>;

/// A holder of values that the user-data sync uploads.
class ILocalDataModule {
 public:
  virtual ~ILocalDataModule() = default;

  virtual DataValueType ValueType() const = 0;
  /// Empty when there is nothing to sync.
  virtual LocalData GetLocalData() = 0;
};
