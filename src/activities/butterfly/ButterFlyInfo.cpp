/*
 * Decides whether a butterfly is caught, flies away or stays when cells are revealed, then runs
 * the gift box that a catch leaves behind. TryFly gives its verdict at once and starts the view's
 * flight; the manager makes the box right after that, while OnArriveBox runs later, when the view
 * lands, to show the box or settle a conflict. The box counts down through one named timer and is
 * saved through the manager at each tick. Opening it early costs diamonds, and OpenGift then turns
 * a butterfly held as the conflict into the next box.
 */
#include "activities/butterfly/ButterFlyInfo.h"

#include <algorithm>
#include <cmath>

#include "activities/butterfly/ButterFlyBoxPop.h"
#include "activities/butterfly/ButterFlyLevelScreen.h"
#include "activities/butterfly/ButterFlyManager.h"
#include "activities/butterfly/UIButterFlyBox.h"
#include "activities/butterfly/UIButterFlyGrid.h"
#include "config/ItemId.h"
#include "config/tables/ActivityTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "economy/bag/BagManager.h"
#include "economy/bag/GiftOpenManager.h"
#include "economy/bag/RewardUtil.h"
#include "economy/shop/PopShopV1.h"
#include "level/grid/GridItemLayer.h"
#include "level/screen/MainPlayGround.h"
#include "puzzle/play/GameManager.h"
#include "save/CheckedNumber.h"
#include "save/DPlayData.h"
#include "ui/UIGlobalVariable.h"
#include "ui/panel/UIManager.h"

namespace {

constexpr std::string_view kSource = "butter_fly_gift";
/// Above the level screen's other layers while it flies to the box.
constexpr int kFlySortingRaise = 2000;

GameManager& Game() { return GameManager::Instance(); }

// Can be null, for instance when a landing or a timer tick comes without a level screen. Layer and
// Box of ButterFlyLevelScreen accept that null and return null in turn.
MainPlayGround* LevelScreen() { return UI().GetPanel<MainPlayGround>(); }

}  // namespace

// ---- One butterfly

bool ButterFlyInfo::Init(int butterFlyId, int letterId) {
  // Also called again on a butterfly that already exists, to fetch its row and word limit anew.
  // When the row is missing, Config is left null while the ids keep their earlier values.
  Config = DataButterfly::Get(butterFlyId);
  if (!Config) {
    Logging::Error("There is no butterfly {}", butterFlyId);
    return false;
  }
  ButterFlyId = butterFlyId;
  LetterId = letterId;
  FlyAwayWordNum = Config->word_fly;
  return true;
}

// Without a row the result is 0, which matches no ButterFlyQuality value.
int ButterFlyInfo::GetButterFlyQuality() const { return Config ? Config->quality : 0; }

void ButterFlyInfo::BindGrid() {
  IGameView* view = Game().CurGameView();
  GridItemLayer* layer = view ? view->GetGridItemLayer() : nullptr;
  if (!layer) return;
  GridItemBase* item = layer->CreatAndAddItem(GridItemType::ButterFly, LetterId, true, true);
  auto* grid = item && item->ItemTrans() ? dynamic_cast<UIButterFlyGrid*>(item->ItemTrans()) : nullptr;
  // Assigned before the null check, so a failed cast also drops the link to an earlier view and
  // IsValid turns false.
  ButterFlyGrid = grid;
  if (!grid) return;
  grid->SetActive(true);
  grid->LoadButterFly(*this);
}

// Counts the level's recent word list minus the words that also stand in the extra list: five
// words of which two are extra give 3. TryFly and the warning both use this number, so they agree
// on when the limit is reached.
int ButterFlyInfo::CompletedGridWords() {
  IGameData* level = Game().CurGameData();
  if (!level) return 0;
  const auto& extra = DPlayData::Instance().TopLevelProgressExtra();
  return static_cast<int>(std::ranges::count_if(
      level->GetRecentLevelWordList(), [&](const std::string& word) { return std::ranges::count(extra, word) == 0; }));
}

void ButterFlyInfo::UpdataRemainTimeAnimation() const {
  // Extra words do not bring the flight nearer, so they do not count in the warning either.
  if (UIButterFlyGrid* view = ButterFlyGrid.Get()) view->RemainingTimeAnimation(FlyAwayWordNum - CompletedGridWords());
}

// Being caught wins over flying away, since the word limit is checked only for a butterfly whose
// cell was not revealed. With FlyAwayWordNum 5, it stays at 4 completed words and leaves at 5. The
// verdict does not depend on a view or a screen; those matter just for the animation.
bool ButterFlyInfo::TryFly(const LetterList& letters, Seconds delay, bool& caught) {
  if (letters.empty()) return false;
  caught = std::ranges::any_of(letters, [this](const LetterDataBase* cell) { return cell->LetterId() == LetterId; });
  IGameData* level = Game().CurGameData();
  const bool lastWord = level && level->GetUnfinishedWordsNum() == 0;
  UIButterFlyGrid* view = ButterFlyGrid.Get();
  if (lastWord && view) view->OnLastWordTriggerFly(delay);
  MainPlayGround* screen = LevelScreen();
  Node* layer = ButterFlyLevelScreen::Layer(screen);
  ButterFlyManager* manager = ButterFlyManager::Get();

  if (!caught) {
    if (CompletedGridWords() < FlyAwayWordNum) return false;
    if (layer && view) {
      view->SetParent(*layer, true);
      view->FlyAway(delay, {});
    }
    if (manager) manager->GiveUpConflictInfo();
    return true;
  }
  if (layer && view) {
    // Must be read now: the manager creates the box as soon as TryFly returns, so at landing time
    // there would be a box in either case. The lambda carries the answer along.
    const bool canGenerateBox = !manager || !manager->ButterFlyBoxInfo();
    view->SetParent(*layer, true);
    Sorting raised = view->EffectiveSorting();
    raised.order += kFlySortingRaise;
    view->SetSorting(raised);
    UIButterFlyBox* box = ButterFlyLevelScreen::Box(screen);
    // Without a box widget the view flies to where it already is, so FlyTo still gets the arrival
    // callback.
    const Vec2 target = box ? box->FlyTarget().WorldPosition() : view->WorldPosition();
    view->FlyTo(target, delay, [this, canGenerateBox, lastWord] { OnArriveBox(canGenerateBox, lastWord); });
  }
  return true;
}

void ButterFlyInfo::OnArriveBox(bool canGenerateBox, bool completesLevel) {
  if (UIButterFlyBox* box = ButterFlyLevelScreen::Box(LevelScreen())) box->CheckVisible(canGenerateBox);
  ButterFlyManager* manager = ButterFlyManager::Get();
  // With canGenerateBox true, the box just shown belongs to this butterfly and nothing is left to
  // settle. Otherwise an older box was waiting: on the level's last word the conflict is given up,
  // else the player is asked, provided that box was not opened during the flight.
  if (!manager || canGenerateBox) return;
  if (completesLevel) {
    manager->GiveUpConflictInfo();
  } else if (manager->CheckShowConflictPop() && manager->ButterFlyBoxInfo()) {
    UI().ShowPanel<ButterFlyGiftConflictPop>();
  }
}

// ---- The gift box

void ButterFlyBoxInfo::InitGift(int giftId, int butterFlyId) {
  giftId_ = giftId;
  butterFlyId_ = butterFlyId;
}

void ButterFlyBoxInfo::StartCountDown(float seconds) {
  leftTime_ = seconds;
  auto& timers = TimerManager::Instance();
  // The timer name is shared by all boxes, so the earlier listener is removed before the new one
  // is added.
  timers.RemoveGameCountDownListener(std::string(kTimerName));
  timers.AddGameCountDownListener(this, std::string(kTimerName), seconds, [this](float left) { CountTime(left); });
}

void ButterFlyBoxInfo::CountTime(float seconds) {
  // Set before StoreBox, because ToJson writes this value. The identity check keeps a box that the
  // manager does not hold from triggering a save.
  leftTime_ = seconds;
  ButterFlyManager* manager = ButterFlyManager::Get();
  if (manager && manager->ButterFlyBoxInfo() == this) manager->StoreBox();
  if (seconds > 0) return;
  if (manager && manager->ButterFlyBoxInfo()) manager->LogEsInfo(butterFlyId_, "butterfly_gift_claimed");
  if (manager) manager->SetNeedGuideButterFlyBoxOpen(false);
  if (UIButterFlyBox* box = ButterFlyLevelScreen::Box(LevelScreen())) {
    box->CheckVisible(false);
    box->PlayToClaimSound();
  }
}

float ButterFlyBoxInfo::CostDelta() {
  // An absent setting reads 0, which would make every second cost everything.
  if (costDelta_ < 0) costDelta_ = std::max(1, QvConfigManager::Instance().GetButterFlyGiftTimeExchange());
  return costDelta_;
}

int ButterFlyBoxInfo::CostDiamond() {
  if (IsCompleted()) return 0;
  // Rounds up, so a started portion costs a full diamond: at 60 seconds per diamond, 61 seconds
  // left cost 2 and 60 cost 1.
  return static_cast<int>(std::ceil(leftTime_ / CostDelta()));
}

// Pays and opens, but leaves the box in place; OpenGift of the manager removes it after a true
// result. A refused payment also returns false, without opening the shop.
bool ButterFlyBoxInfo::TryOpen(std::vector<Hint>& rewards) {
  const int price = CostDiamond();
  auto& bag = BagManager::Instance();
  if (!IsCompleted() && bag.GetItemNum(ItemId::Diamond) < price) {
    UI().HidePanel<ButterFlyBoxPop>();
    UI().HidePanel<ButterFlyGiftConflictPop>();
    if (auto* shop = UI().ShowPanel<PopShopV1>(SelectCommodityType::Diamond)) {
      // Set only when the shop really opened, because TryReviveShowPop, which clears the flag,
      // runs from that shop's hide callback.
      UIGlobalVariable::IsInterceptShowShopAdReward = true;
      shop->HideAnimFinishedCallBack.Add(this, [this] { TryReviveShowPop(); });
    }
    return false;
  }
  if (price > 0 && !bag.CostItem(ItemId::Diamond, price, true, true, kSource)) return false;
  if (auto gift = GiftOpenManager::Instance().OpenGift(giftId_)) rewards = std::move(*gift);
  return true;
}

// Brings back a pop-up that TryOpen hid in favour of the shop. The conflict pop-up comes first;
// the plain box pop-up opens when there is no conflict to show.
void ButterFlyBoxInfo::TryReviveShowPop() {
  UIGlobalVariable::IsInterceptShowShopAdReward = false;
  ButterFlyManager* manager = ButterFlyManager::Get();
  if (manager && manager->CheckShowConflictPop()) {
    UI().ShowPanel<ButterFlyGiftConflictPop>();
    return;
  }
  if (UIButterFlyBox* box = ButterFlyLevelScreen::Box(LevelScreen())) box->OpenBoxPop();
}

void ButterFlyBoxInfo::ReleaseSelf() {
  TimerManager::Instance().RemoveGameCountDownListener(std::string(kTimerName));
  if (UIButterFlyBox* box = ButterFlyLevelScreen::Box(LevelScreen())) box->CheckVisible(false);
}

// Ids and remaining time are written under two spellings, and FromJson reads the ones with a small
// first letter. IsCompleted and CostDiamond are derived values that are not read back.
Json ButterFlyBoxInfo::ToJson() {
  return {{"leftTime", leftTime_},
          {"butterFlyId", butterFlyId_},
          {"giftId", giftId_},
          {"GiftId", giftId_},
          {"ButterFlyId", butterFlyId_},
          {"LeftTime", leftTime_},
          {"IsCompleted", IsCompleted()},
          {"CostDiamond", CostDiamond()}};
}

// Both ids are required, while a missing leftTime reads as 0 and so gives a box that is ready. The
// countdown is not started here; the caller does that.
std::unique_ptr<ButterFlyBoxInfo> ButterFlyBoxInfo::FromJson(const Json& json) {
  if (!json.is_object() || !json.contains("butterFlyId") || !json.contains("giftId")) {
    Logging::Warn("The stored butterfly box is not one: {}", json.dump());
    return nullptr;
  }
  auto box = std::make_unique<ButterFlyBoxInfo>();
  box->InitGift(json.value("giftId", 0), json.value("butterFlyId", 0));
  box->leftTime_ = json.value("leftTime", 0.0f);
  return box;
}

// ---- The manager's box and conflict

void ButterFlyManager::GenerateBoxInfo(const ::ButterFlyInfo& butterFly, bool spellTrigger) {
  if (!butterFly.Config) return;
  butterFlyBoxInfo_ = std::make_unique<::ButterFlyBoxInfo>();
  butterFlyBoxInfo_->InitGift(butterFly.Config->gift_id, butterFly.ButterFlyId);
  // The flag is still false for the very first box, which therefore gets the fixed length. It must
  // be raised after this choice, not before.
  const float seconds =
      hasGeneratedBox_ ? static_cast<float>(QvConfigManager::Instance().GetButterFlyGiftTime(butterFly.ButterFlyId))
                       : kFirstBoxSeconds;
  butterFlyBoxInfo_->StartCountDown(seconds);
  StoreBox();
  if (!hasGeneratedBox_) {
    hasGeneratedBox_ = true;
    SaveData("HasGeneratedBox", true);
  }
  LogEsInfo(butterFly.ButterFlyId, "butterfly_gift_show", {{"item", spellTrigger ? 0 : 1}});
}

// Three outcomes: nullopt when there is no box, an empty list when TryOpen refused and the box
// stays, and otherwise the rewards, already put in the bag.
std::optional<std::vector<Hint>> ButterFlyManager::OpenGift() {
  if (!butterFlyBoxInfo_) return std::nullopt;
  std::vector<Hint> rewards;
  if (!butterFlyBoxInfo_->TryOpen(rewards)) return rewards;
  // Moved out first, so that StoreBox finds no box and clears the saved one, while the local
  // pointer keeps the object alive for ReleaseSelf.
  const std::unique_ptr<::ButterFlyBoxInfo> opened = std::move(butterFlyBoxInfo_);
  StoreBox();
  // Has to come before the held butterfly gets its box: ReleaseSelf removes the timer by the
  // shared name and would otherwise stop the new countdown.
  opened->ReleaseSelf();
  RewardUtil::AddRewardsToBag(rewards, false, 0, "butter_fly_gift");
  if (conflictButterFlyInfo_) {
    // Reads the held butterfly, so the conflict is cleared afterwards.
    TryToGenerateExistBoxInfo();
    HoldConflict(nullptr);
  }
  return rewards;
}

bool ButterFlyManager::TryToGenerateExistBoxInfo() {
  if (!conflictButterFlyInfo_) return false;
  GenerateBoxInfo(*conflictButterFlyInfo_, spellTrigger_);
  // Counted here because a butterfly caught while a box was waiting is not counted at the catch.
  RecordButterFlyCollectNum(conflictButterFlyInfo_->ButterFlyId);
  return true;
}

// Null clears the held butterfly. One that fails the checks is not held and leaves the present
// conflict as it is.
void ButterFlyManager::SetConflictButterFlyInfo(std::shared_ptr<::ButterFlyInfo> butterFly) {
  if (!butterFly) {
    HoldConflict(nullptr);
  } else if (QvConfigManager::Instance().GetBFConflictGuide() &&
             GetIfShowButterFlyGiftConflictPop(butterFly->ButterFlyId)) {
    HoldConflict(std::move(butterFly));
  }
}

// A negative gift_conflict means no limit and 0 means never. With a limit of 2 the answer is true
// at counts 0 and 1, and false from 2 on.
bool ButterFlyManager::GetIfShowButterFlyGiftConflictPop(int butterFlyId) const {
  const DataButterfly* row = DataButterfly::Get(butterFlyId);
  if (!row) return false;
  return row->gift_conflict < 0 ||
         GetNumber(fmt::format("Level{0}GiftConflictShowTimes", butterFlyId), 0, CheckedNumber::kMostCount)
                 .value_or(0) < row->gift_conflict;
}

void ButterFlyManager::AddButterFlyGiftConflictShowTime(int butterFlyId) {
  const DataButterfly* row = DataButterfly::Get(butterFlyId);
  const std::string key = fmt::format("Level{0}GiftConflictShowTimes", butterFlyId);
  const int shown = GetNumber(key, 0, CheckedNumber::kMostCount).value_or(0);
  // The count stops at the limit and is not kept at all for rows without one.
  if (row && row->gift_conflict >= 0 && shown < row->gift_conflict) SaveData(key, shown + 1);
}
