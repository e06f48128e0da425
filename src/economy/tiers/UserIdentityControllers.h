#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "economy/tiers/UserIdentity.h"

/// Something that depends on the payer tier, and takes a change in only at a moment when that disturbs nobody.
class AUserIdentityController {
 public:
  virtual ~AUserIdentityController() = default;

  void OnUserIdentityChanged() { isDirty_ = true; }
  bool IsDirty() const { return isDirty_; }
  UserIdentityControllerTriggerChance GetTriggerChance() const {
    return UserIdentityControllerTriggerChance::Home_Main;
  }
  /// Applies the tier, if there has been a change since it last did.
  void TryTriggerUserIdentityChanged(int tier);

 private:
  virtual void Apply(int tier) = 0;

  bool isDirty_ = true;
};

/// Hides the products that are not for the player's tier; none until the home page has shown once.
class ShopUserIdentityController : public Singleton<ShopUserIdentityController>, public AUserIdentityController {
 public:
  void FilterNeedShowProductIds(std::vector<std::string>& productIds) const;

 private:
  void Apply(int tier) override;

  std::vector<std::string> needForbidProductIds_;
};

/// Tells the purchase bonus about the tier, and which milestones go with it.
class PayRewardUserIdentityController : public Singleton<PayRewardUserIdentityController>,
                                        public AUserIdentityController {
 public:
  /// The "pay_reward_info" ids for a row of "user_identity"; empty when a row is missing.
  static std::vector<int> GetInfoIds(int configId);

 private:
  void Apply(int tier) override;
};
