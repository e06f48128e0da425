#pragma once

#include <map>

#include "save/ADataPersistance.h"

/// The actions that the ability test weighs, as keys of the settings' weight table.
namespace UserAbilityTestHandle {
inline constexpr std::string_view FireWork = "level_firwork_weight";
inline constexpr std::string_view Magnifier = "level_glass_weight";
inline constexpr std::string_view PaperPlane = "level_plane_weight";
inline constexpr std::string_view SpeltWrong = "level_wrong_time_weight";
inline constexpr std::string_view SpeltExtra = "level_extra_word_weight";
inline constexpr std::string_view SpeltShuffle = "level_shuffle_weight";
}  // namespace UserAbilityTestHandle

/// Scores how the player copes with a range of early levels, for each language apart. The average then picks the bank
/// that later levels come from. It runs only while remote config chooses banks by ability.
class UserAbilityManager : public ADataPersistanceSingleton<UserAbilityManager> {
 public:
  UserAbilityManager() : ADataPersistanceSingleton("UserAbilityManager") {}

  /// Once, at start-up.
  void Init();

  /// Adds the weight of a `UserAbilityTestHandle`, if the level being played is part of the test.
  void DispatchUserAbilityTestHandle(std::string_view handle);
  bool NeedTestUserAbility() const;
  bool IsLevelInAbilityTestRange(int level) const;
  bool IsFinalLevelInAbilityTestRange(int level) const;

  /// The sum of the weights so far, the test levels finished, and the one divided by the other.
  float Ability() const;
  int LevelCount() const;
  float AverageAbility() const;
  /// The sum for the level being played, over all visits.
  float CurrentLevelAbility() const;
  /// For the debug tools: makes `value` the average.
  void GmSetAbility(float value);

 private:
  template <class Value>
  using ByLanguage = std::map<std::string, Value>;
  using ByLevel = std::map<int, float>;

  STORED_VALUE(ByLanguage<float>, Abilities, "UserAbility");
  STORED_VALUE(ByLanguage<int>, LevelCounts, "UserAbilityLevel");
  STORED_VALUE(ByLanguage<ByLevel>, LevelAbilities, "UserAbilityPerLevel");

  void OnLevelCompleted();

  bool isAbilityTestGaming_ = false;
};
