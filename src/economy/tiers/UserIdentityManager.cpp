/*
 * Works out the payer tier from total spend, campaign and idle days, and stores it when it differs
 * from the stored one. Purchases and day changes both lead to CheckUserIdentity, which leaves the
 * decision to Evaluate and the consequences to OnUserIdentityChanged. Controllers are only marked
 * there; they take the tier in when TryTriggerUserIdentityController is called with their moment.
 */
#include "economy/tiers/UserIdentityManager.h"

#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/TimerManager.h"
#include "platform/Clock.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "services/modules/SysModules.h"

namespace {

/// The least total spend of each payer tier, in US dollars.
constexpr std::pair<float, int> kPayerTiers[] = {
    {89.99f, UserIdentity::R1}, {19.99f, UserIdentity::R2}, {0.99f, UserIdentity::R3}};
constexpr std::pair<std::string_view, int> kCampaignTiers[] = {
    {"-Vo", UserIdentity::Vo}, {"-Gold", UserIdentity::Gold}, {"-Soil", UserIdentity::Soil}};
constexpr int kDaysUntilStone = 3;

}  // namespace

void UserIdentityManager::Init() {
  // The check below marks these controllers and may read the check-in time, so both must be set
  // before it runs.
  controllers_ = {&ShopUserIdentityController::Instance(), &PayRewardUserIdentityController::Instance()};
  RecordCheckInTime();
  CheckUserIdentity();
  EventCenter::AddListener(PlayDataEvents::CostInfoChange, this, &UserIdentityManager::CheckUserIdentity);
  TimerManager::Instance().AddCrossNatureDayListener(this, "UserIdentityCrossDayTimer",
                                                     [this] { CheckUserIdentity(); });
}

void UserIdentityManager::RecordCheckInTime() {
  // Zero means not recorded yet; later start-ups keep the first time, from which idle days are
  // counted.
  if (CheckInTime() == 0) SetCheckInTime(Clock::UnixSeconds());
}

int UserIdentityManager::GetUserIdentity() const {
  const int stored = StoredIdentity();
  return stored == UserIdentity::None ? GetDefaultIdentity() : stored;
}

int UserIdentityManager::GetDefaultIdentity() {
  const std::string& campaign = SysModules::Instance().AppsFlyer().GetConversionData().campaign;
  for (const auto& [tag, tier] : kCampaignTiers) {
    if (campaign == tag) return tier;
  }
  return UserIdentity::Organic;
}

void UserIdentityManager::CheckUserIdentity() {
  // Compared with the stored value, not with GetUserIdentity, so that a new player's default is
  // stored too: None is 0, Organic is 5.
  if (const int tier = Evaluate(); tier != StoredIdentity()) OnUserIdentityChanged(tier);
}

int UserIdentityManager::Evaluate() const {
  const DPlayData& play = DPlayData::Instance();
  if (play.TotalCost() > 0) {
    // The first row that fits wins, so the rows must run from the highest spend down: 25.00 misses
    // 89.99, reaches 19.99 and gives R2.
    for (const auto& [least, tier] : kPayerTiers) {
      if (play.TotalCost() >= least) return tier;
    }
    // A spend above zero but under the lowest row leaves the stored tier as it is.
    return StoredIdentity();
  }
  const int tier = GetUserIdentity();
  const int64_t since = play.LastCostTime() != 0 ? play.LastCostTime() : CheckInTime();
  const bool idle = Dates::DaysBetween(since, Clock::UnixSeconds()) >= kDaysUntilStone;
  // A Gold player (4) becomes Stone (8) at 3 idle days; a stored R1 to R3 is not lowered here.
  return idle && UserIdentity::IsAutoDevaluationIdentity(tier) ? UserIdentity::Stone : tier;
}

void UserIdentityManager::OnUserIdentityChanged(int newIdentity) {
  const DPlayData& play = DPlayData::Instance();
  const int before = GetUserIdentity();
  // "Up" and "down" are about the tier's number, which falls as the player spends more.
  Analysis::Logger::Log(
      before < newIdentity ? "user_rank_up" : "user_rank_down",
      {{"bill", play.TotalCost()}, {"rank_before", before}, {"rank_after", newIdentity}, {"level", play.TopLevel()}});
  // Stored after the old tier was read for the log, and before the event, so listeners that ask
  // get the new tier.
  SetStoredIdentity(newIdentity);
  for (AUserIdentityController* controller : controllers_) controller->OnUserIdentityChanged();
  EventCenter::Send(UserIdentityEventKeys::UserIdentityChanged);
}

void UserIdentityManager::TryTriggerUserIdentityController(UserIdentityControllerTriggerChance chance) {
  for (AUserIdentityController* controller : controllers_) {
    if (controller->GetTriggerChance() == chance) controller->TryTriggerUserIdentityChanged(GetUserIdentity());
  }
}
