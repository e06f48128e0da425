/*
 * Keeps the milestones still to be collected and walks them from locked to open to claimable to
 * finished. Init builds the list from the config tables and the saved record; purchases, spending
 * and tier changes then act on it, and GetReward takes a collected milestone off. A tier rise only
 * sets the saved reset flag: the restart itself happens in InitConfig, reached through Init or
 * TryReinit. Most queries go through Switch, which can also save the closing time, so they are not
 * free of side effects.
 */
#include "economy/payreward/PayRewardManager.h"

#include "config/GameSettingManager.h"
#include "config/tables/ShopTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "economy/payreward/DPayReward.h"
#include "economy/payreward/PayRewardUI.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/ShopDataManager.h"
#include "economy/tiers/UserIdentityManager.h"
#include "platform/Clock.h"
#include "save/DPlayData.h"
#include "ui/panel/UIManager.h"

namespace {

constexpr float kSecondsPerDay = 86400;

DPayReward& Saved() { return DPayReward::Instance(); }

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
  return std::ranges::find(ids, id) != ids.end();
}

}  // namespace

PayRewardManager::PayRewardManager() {
  // Init can run more than once, so it rebuilds the list from the saved record and does not add to
  // it.
  EventCenter::AddListener(PayRewardEvent::OnQvFetched, this, &PayRewardManager::Init);
  EventCenter::AddListener(UserIdentityEventKeys::UserIdentityPayRewardControllerTrigger, this,
                           [this](const EventObj& event) { OnUserIdentityChange(event.Param1.As<int>()); });
  EventCenter::AddListener(IapEvent::PurchaseSuccess, this,
                           [this](const EventObj& event) { OnPurchaseSuccess(event.Param1.As<std::string>()); });
}

// The list

void PayRewardManager::Init() {
  const int tier = UserIdentityManager::Instance().GetUserIdentity();
  // A first run records the current tier, so that later changes have something to be compared
  // with.
  if (Saved().Identity() == DPayReward::kNoIdentity) Saved().SetIdentity(tier);
  InitConfig(Saved().IsReset());
  // Comes after InitConfig, because it searches the built list for a paid reward, and before
  // TryReinit, which carries out a restart it may ask for.
  OnUserIdentityChange(tier);
  TryReinit();
}

void PayRewardManager::TryReinit() {
  if (Saved().IsReset()) InitConfig(true);
}

bool PayRewardManager::VerifyIdentityChange(int before, int after) {
  using namespace UserIdentity;
  // Both ranges include their ends and rest on the numeric order of the tiers.
  return before >= Organic && before <= Stone && after >= R1 && after <= Gold;
}

void PayRewardManager::OnUserIdentityChange(int tier) {
  // An ignored change leaves the saved tier alone, so the next one is still measured from the tier
  // the list was chosen by.
  if (!VerifyIdentityChange(Saved().Identity(), tier)) return;
  // The very purchase that raised the tier may have paid for a reward. Until that is collected the list stays.
  const auto paidFor = [](const PayRewardItemPtr& item) {
    return item->Type() == PayRewardType::Buy && item->State() == PayRewardState::Claim;
  };
  if (std::ranges::any_of(items_, paidFor)) {
    // Held in memory only. After a restart Init compares the current tier with the saved one
    // again.
    deferredTier_ = tier;
    return;
  }
  Logging::Debug("Pay_Reward   the tier has risen from {} to {}: the list is to start over", Saved().Identity(), tier);
  Saved().SetIdentity(tier);
  Saved().SetIsReset(true);
}

void PayRewardManager::InitConfig(bool reset) {
  const auto& milestones = DataPay_Reward::GetList();
  if (reset) {
    // Cleared before finishIds is read below, or the milestones collected in the last round would
    // be left out of the new one.
    Saved().SetReceivedIds({});
    Saved().SetCanReceiveIds({});
    Saved().SetIsReset(false);
    for (const DataPay_Reward* milestone : milestones) Saved().SetItemState(milestone->id, PayRewardState::Lock);
  }

  // The milestones are the same for everybody; the tier chooses what each of them asks and gives.
  const auto infoIds =
      PayRewardUserIdentityController::GetInfoIds(UserIdentity::GetIdentityConfigId(Saved().Identity()));
  // Without ids for the tier each milestone uses its own info_id. Otherwise the two lists are
  // paired by position and the shorter one sets the length: 10 milestones with 8 ids give 8 items.
  const size_t count = infoIds.empty() ? milestones.size() : std::min(milestones.size(), infoIds.size());
  const auto finishIds = Saved().ReceivedIds();
  items_.clear();
  for (size_t i = 0; i < count; ++i) {
    const DataPay_Reward& milestone = *milestones[i];
    const auto* info = DataPay_Reward_Info::Get(infoIds.empty() ? milestone.info_id : infoIds[i]);
    // A missing info row or a collected milestone is skipped without shifting the pairing of those
    // after it.
    if (info && !Contains(finishIds, milestone.id))
      items_.push_back(std::make_shared<PayRewardItem>(milestone.id, *info));
  }
  if (items_.empty()) EventCenter::Send(PayRewardEvent::Finish);
  // A reset has just locked everything, so what is due at the head is unlocked straight away.
  if (reset) RefreshAllItemState();
}

// On and off

bool PayRewardManager::Switch() {
  if (QvConfigManager::Instance().NewCurrencyUser()) return false;
  if (OpenLevel() < 0 || DPlayData::Instance().TopLevel() < OpenLevel()) return false;
  if (!IAPManager::Instance().CheckIapInitFinish() || GameSettingManager::Instance().GetShopSwitsh() == 0) return false;
  if (DurationOpen()) {
    // Reached only when the checks above pass, so time does not run while the level is too low or
    // the store is not ready. The end is saved as a fixed moment: 3 days from second 1000000 is
    // 1259200.
    if (Saved().PastTimeStamp() == DPayReward::kNoTime) Saved().SetPastTimeStamp(Clock::UnixSeconds() + DurationTime());
    if (RemainingTime() <= 0) return false;
  }
  // An emptied list still counts while a restart is pending, since TryReinit will fill it again.
  return !items_.empty() || Saved().IsReset();
}

int PayRewardManager::OpenLevel() { return QvConfigManager::Instance().GetTopicPayRewardOpenLevel(); }

float PayRewardManager::DurationPercent() {
  return static_cast<float>(QvConfigManager::Instance().GetTopicPayRewardDurationDays());
}

int64_t PayRewardManager::DurationTime() { return static_cast<int64_t>(DurationPercent() * kSecondsPerDay); }

int64_t PayRewardManager::RemainingTime() {
  const int64_t closeTime = Saved().PastTimeStamp();
  // The -1 also stands for a countdown that has not begun, so Switch saves the closing time before
  // it asks.
  return closeTime == DPayReward::kNoTime ? -1 : closeTime - Clock::UnixSeconds();
}

// Unlocking and collecting

void PayRewardManager::RefreshAllItemState() {
  using enum PayRewardState;
  if (!Switch()) return;
  // Walks from the head and stops at the first milestone that is not claimable. With Free, Free,
  // Recharge the first two become claimable and the third stays locked until both are collected
  // and it is the head itself.
  for (const PayRewardItemPtr& item : items_) {
    if (item->Type() == PayRewardType::Free) {
      if (item->State() == Lock || item->State() == Open) item->ChangeState(Claim);
    } else if (item == items_.front()) {
      if (item->State() == Lock) item->ChangeState(Open);
      const bool spentEnough =
          item->Type() == PayRewardType::Recharge && DPlayData::Instance().TotalCost() >= item->GetConfigCost();
      // The state is read again after the step above, so a Recharge milestone already paid for
      // goes from Lock to Claim in one pass.
      if (item->State() == Open && spentEnough) item->ChangeState(Claim);
    }
    if (item->State() != Claim) break;
  }
}

// Here and not in the card, because the screen may have closed by the time the store answers.
void PayRewardManager::OnPurchaseSuccess(const std::string& productId) {
  if (items_.empty()) return;
  PayRewardItem& head = *items_.front();
  // Only an open Buy milestone at the head can be paid for; a purchase at another time, or of
  // another product, changes nothing here.
  if (head.Type() != PayRewardType::Buy || head.State() != PayRewardState::Open) return;
  const MShopItem* product = head.ShopItem();
  if (product && product->ProductID() == productId) head.ChangeState(PayRewardState::Claim);
}

std::vector<PayRewardItemPtr> PayRewardManager::GetCanClaimItems() {
  RefreshAllItemState();
  if (!Switch()) return {};
  const auto claimable = [](const PayRewardItemPtr& item) { return item->State() == PayRewardState::Claim; };
  // Copies the pointers of the unbroken claimable run at the head, so a caller may collect them
  // one by one while items_ shrinks.
  return {items_.begin(), std::ranges::find_if_not(items_, claimable)};
}

// The pointer is taken by value because the item is still used after its entry in items_ is
// erased.
std::vector<Hint> PayRewardManager::GetReward(PayRewardItemPtr item) {
  // Collecting twice gives nothing the second time, as the state is Finish by then.
  if (item->State() != PayRewardState::Claim) return {};
  const std::vector<Hint> rewards = item->GetReward();
  item->ChangeState(PayRewardState::Finish);
  auto finishIds = Saved().ReceivedIds();
  finishIds.push_back(item->Id());
  Saved().SetReceivedIds(finishIds);
  // Matched by id, since Init may have rebuilt the list with new objects while a card still held
  // the old one.
  std::erase_if(items_, [&](const PayRewardItemPtr& other) { return other->Id() == item->Id(); });
  item->LogEvent("purchase_bonus_claim");
  // Must follow the removal, or the paid reward would defer the rise once more. The exchange
  // empties the slot first, so a rise is handed over once.
  if (const auto tier = std::exchange(deferredTier_, std::nullopt)) OnUserIdentityChange(*tier);
  RefreshAllItemState();
  if (items_.empty()) EventCenter::Send(PayRewardEvent::Finish);
  for (const Hint& reward : rewards) BagManager::Instance().AddItem(reward.Id, reward.Num, true, "pay_reward");
  return rewards;
}

// The automatic pop-up

bool PayRewardManager::CanShowPayRewardUI() {
  if (!Switch()) return false;
  const auto announced = Saved().CanReceiveIds();
  const auto isNew = [&](const PayRewardItemPtr& item) { return !Contains(announced, item->Id()); };
  // Opens for a claimable reward not yet announced, or the first time even with nothing to
  // collect.
  return std::ranges::any_of(GetCanClaimItems(), isNew) || !Saved().FirstShown();
}

// The queue also asks just to know whether anything is waiting, so a reward counts as announced only here.
void PayRewardManager::ShowPayRewardUI() {
  Saved().SetFirstShown(true);
  UI().ShowPanel<PayRewardUI>();
  // Read after ShowPanel: opening the screen can restart the list and clear these ids, and an
  // earlier copy would write the old ones back.
  auto announced = Saved().CanReceiveIds();
  for (const PayRewardItemPtr& item : GetCanClaimItems()) {
    if (!Contains(announced, item->Id())) announced.push_back(item->Id());
  }
  Saved().SetCanReceiveIds(announced);
}
