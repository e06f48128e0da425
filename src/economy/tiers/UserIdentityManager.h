#pragma once

#include "economy/tiers/UserIdentityControllers.h"
#include "save/ADataPersistance.h"

/// Keeps the player's payer tier, which decides what the shop hides and which purchase bonuses are offered.
class UserIdentityManager : public ADataPersistanceSingleton<UserIdentityManager> {
 public:
  UserIdentityManager() : ADataPersistanceSingleton("UserStageManager") {}

  /// Once, at start-up. From then on the tier follows every purchase and every change of day.
  void Init();

  /// The stored tier; before there is one, the default.
  int GetUserIdentity() const;
  /// A non-payer's tier, by the campaign that brought the player.
  static int GetDefaultIdentity();
  /// Works the tier out, and stores and reports a change.
  void CheckUserIdentity();
  /// Lets the controllers that wait for this moment take a change in.
  void TryTriggerUserIdentityController(UserIdentityControllerTriggerChance chance);

 private:
  STORED_VALUE(int, StoredIdentity, "UserIdentity");
  /// Unix seconds of the first start-up.
  STORED_VALUE(int64_t, CheckInTime, "UserCheckInTime");

  void RecordCheckInTime();
  int Evaluate() const;
  void OnUserIdentityChanged(int newIdentity);

  std::vector<AUserIdentityController*> controllers_;
};
