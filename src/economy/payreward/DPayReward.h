#pragma once

#include <limits>

#include "core/Singleton.h"
#include "economy/payreward/PayRewardItem.h"
#include "save/SaveRecord.h"

/// The saved state of the purchase bonus.
class DPayReward : public Singleton<DPayReward>, SaveRecord {
 public:
  static constexpr int kNoIdentity = std::numeric_limits<int>::min();
  static constexpr int64_t kNoTime = std::numeric_limits<int64_t>::min();

  DPayReward() : SaveRecord("pay_reward") {}

  /// The payer tier whose list is in use.
  STORED_VALUE(int, Identity, "identity", kNoIdentity);
  /// The player has risen to a high tier, and the list is still to start over.
  STORED_VALUE(bool, IsReset, "is_reset");
  STORED_VALUE(std::vector<std::string>, ReceivedIds, "received_ids");
  /// The claimable milestones that the screen has opened for by itself.
  STORED_VALUE(std::vector<std::string>, CanReceiveIds, "can_receive_ids");
  STORED_VALUE(bool, FirstShown, "first_shown");
  /// When the bonus closes, in Unix seconds.
  STORED_VALUE(int64_t, PastTimeStamp, "past_time_stamp", kNoTime);

  PayRewardState GetItemState(const std::string& id) const;
  void SetItemState(const std::string& id, PayRewardState state);
};
