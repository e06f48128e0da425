/*
 * Decides which hints are unlocked, explained, shown and usable, and carries out the payment when
 * one is used. Most answers rest on HintGuideCompleted, which weighs the player's level before the
 * stored guide flags. TryUseHintBtn is the way to spend: it tries an owned hint first, then coins,
 * and reports success to the play data on either path.
 */
#include "level/hints/HintBtnManager.h"

#include "config/topics/QvConfigManager.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "economy/bag/WzInventory.h"
#include "level/hints/HintPurchaseManager.h"
#include "save/DAssets.h"
#include "save/DGuide.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "services/device/PlayerInfo.h"

namespace {

using enum HINT_BTN_TYPE;
using ItemIdConvertUtil::HintType2ItemId;

constexpr std::string_view kLastVersionReportingHintCount = "1.1.0";
constexpr int kReportedHintCount = 3;

bool SpendOne(HINT_BTN_TYPE type) {
  return BagManager::Instance().CostItem(HintType2ItemId(type), 1, true, true, "use_hint");
}

/// Reports the third owned hint used on the day of installation.
void TryLogHintCountAf() {
  const auto& player = PlayerInfo::Instance();
  auto& assets = DAssets::Instance();
  if (player.DaysToInstall() > 0 || assets.GetHintUploadAfFinished()) return;
  // Players whose first version is later than this one are not counted.
  if (Tools::CovertVersionToCode(player.FirstVersion()) > Tools::CovertVersionToCode(kLastVersionReportingHintCount))
    return;
  const int used = assets.GetHintUseNum() + 1;
  // The first two uses store 1 and 2. The third is logged instead, and the finished flag stops all
  // later counting.
  if (used < kReportedHintCount) return assets.SetHintUseNum(used);
  Analysis::Logger::Log("hintcount_3", {}, true);
  assets.SetHintUploadAfFinished(true);
}

}  // namespace

int HintBtnManager::UnlockLevel(HINT_BTN_TYPE type) const { return QvConfigManager::Instance().HintUnLockLevel(type); }

bool HintBtnManager::HintGuideCompleted(HINT_BTN_TYPE type) const {
  // Past the unlock level a guide counts as completed even if it was not shown, so its hint is not
  // held back.
  if (DPlayData::Instance().TopLevel() > UnlockLevel(type)) return true;
  const auto& guide = DGuide::Instance();
  switch (type) {
    case HINT_1:
      return guide.Hint1GuideCompleted();
    case HINT_2:
      // Without a compass in the bag there is nothing to try out, so the guide does not block.
      return BagManager::Instance().GetItemNum(ItemId::Compass) < 1 || guide.Hint2GuideCompleted();
    case HINT_3:
      return guide.Hint3GuideCompleted();
    case HINT_4:
      return guide.Hint4GuideCompleted();
    case NONE:
      break;
  }
  return true;
}

void HintBtnManager::MarkGuideCompleted(HINT_BTN_TYPE type) {
  auto& guide = DGuide::Instance();
  if (type == HINT_1) guide.SetHint1GuideCompleted(true);
  if (type == HINT_2) guide.SetHint2GuideCompleted(true);
  if (type == HINT_3) guide.SetHint3GuideCompleted(true);
  if (type == HINT_4) guide.SetHint4GuideCompleted(true);
}

HINT_BTN_TYPE HintBtnManager::CheckHintBtnGuideShow() const {
  for (const HINT_BTN_TYPE type : btnTypes) {
    // A guide is due only on the very level that unlocks its hint; on a tie the order of
    // `btnTypes` decides.
    if (UnlockLevel(type) == DPlayData::Instance().TopLevel() && !HintGuideCompleted(type)) return type;
  }
  return NONE;
}

bool HintBtnManager::CheckHintBtnShow(HINT_BTN_TYPE type) const {
  return type != HINT_2 && (HintGuideCompleted(type) || GetHintCount(type) > 0);
}

std::vector<int> HintBtnManager::HinBtnWeightFilter(std::vector<int> weights) const {
  // Weights match `btnTypes` by position. The shorter length is the limit, so surplus weights pass
  // through unchanged.
  for (size_t i = 0; i < std::min(weights.size(), btnTypes.size()); ++i) {
    if (!CheckHintBtnShow(btnTypes[i])) weights[i] = 0;
  }
  return weights;
}

int HintBtnManager::GetHintCount(HINT_BTN_TYPE type) const {
  const auto olderId = WzInventoryDef::GetHintItemId(type);
  const auto older = olderId ? WzInventory::Instance().GetIvtrItem(*olderId) : std::nullopt;
  // A hint granted for the current level goes before the bag: its count is returned alone, not
  // added to the bag's.
  if (older && older->Type == WzIvtrItem::ItemType::CurrentLevel && older->Count > 0) return older->Count;
  return BagManager::Instance().GetItemNum(HintType2ItemId(type));
}

bool HintBtnManager::CanUseHint(HINT_BTN_TYPE type) const { return HintGuideCompleted(type) && GetHintCount(type) > 0; }

bool HintBtnManager::NewCurrencyHint(HINT_BTN_TYPE type) const {
  const auto& topics = QvConfigManager::Instance();
  return topics.NewCurrencyUser() && topics.GetHintCost(type).isSingle;
}

bool HintBtnManager::TryUseHintBtn(HINT_BTN_TYPE type) {
  // A spend that fails leads on to the coins, just as having no hint does. Only an owned hint
  // enters the installation-day count.
  if (CanUseHint(type) && SpendOne(type)) {
    TryLogHintCountAf();
  } else if (!TryUseCurrencyReplaceHint(type)) {
    return false;
  }
  DPlayData::Instance().OnHintUseSuccess(type);
  return true;
}

bool HintBtnManager::TryUseCurrencyReplaceHint(HINT_BTN_TYPE type) {
  if (!HintGuideCompleted(type) || !HintPurchaseManager::Instance().CanPurchaseByVirtualCurrency(type) ||
      !NewCurrencyHint(type)) {
    return false;
  }
  auto& bag = BagManager::Instance();
  const int price = QvConfigManager::Instance().GetHintCost(type).price;
  // Coins go first, so that no hint is handed out when they do not suffice.
  if (!bag.CostItem(ItemId::Coin, price, true, true, "purchase_hint")) return false;
  // The bought hint passes through the bag and is spent at once, which leaves the owned count as
  // it was.
  bag.AddItem(HintType2ItemId(type), 1, false, "coin_purchase");
  return SpendOne(type);
}
