/*
 * Runs the daily wheel of the new-currency economy: it turns the table's rows into cells, chooses
 * and grants a prize, and starts afresh on a new day. Draw count, last day and angle are saved,
 * while the cells and the auto-show flag live in memory. Once the wheel is open, a timer checks
 * the day each second and then signals OnTick, which the panel uses for its countdown.
 */
#include "activities/wheel/NewCurrencyPrizeWheelManager.h"

#include <algorithm>

#include "activities/core/ActivityClock.h"
#include "activities/core/ActivityTypes.h"
#include "activities/core/NewActivityManager.h"
#include "activities/login/Activity7DayRewardManager.h"
#include "activities/wheel/NewCurrencyPrizeWheelUI.h"
#include "config/ItemId.h"
#include "config/tables/WheelTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "economy/bag/RewardUtil.h"
#include "platform/Random.h"
#include "save/CheckedNumber.h"
#include "save/DPlayData.h"
#include "ui/panel/UIManager.h"

namespace {

/// The coins that the free draw tops a poor player up to.
constexpr int kCoinTarget = 120;

}  // namespace

NewCurrencyPrizeWheelManager::NewCurrencyPrizeWheelManager()
    : ADataPersistanceSingleton("NewCurrencyPrizeWheelManager") {
  Init();
}

int NewCurrencyPrizeWheelManager::OpenLevel() const {
  return QvConfigManager::Instance().GetTopicPrizeWheelOpenLevel();
}

// A negative open level keeps the wheel shut. While the seven-day login is open, the wheel also
// waits until all its rewards are taken.
bool NewCurrencyPrizeWheelManager::Switch() const {
  if (!QvConfigManager::Instance().NewCurrencyUser()) return false;
  if (OpenLevel() < 0 || DPlayData::Instance().TopLevel() < OpenLevel()) return false;
  const auto* login = NewActivityManager::Instance().GetActivityManagerByType<Activity7DayRewardManager>(
      NewActivityType::TYPE_7DAYS_LOGIN);
  if (!login) {
    Logging::Warn("The new-currency wheel finds no seven-day login, and opens");
    return true;
  }
  return !login->IsAcOpen() || login->AllRewarded();
}

void NewCurrencyPrizeWheelManager::Init() {
  CheckReset(false);
  InitGrids();
  TryStartTick();
}

int64_t NewCurrencyPrizeWheelManager::LastDate() const {
  // Without a usable saved date this reads as now, so CheckReset finds zero days between and
  // clears nothing.
  return GetNumber<int64_t>(LastOpenDayKey, 0, CheckedNumber::kLatestTime).value_or(ActivityClock::Now());
}

bool NewCurrencyPrizeWheelManager::CheckReset(bool notice) {
  if (Dates::DaysBetween(LastDate(), ActivityClock::Now()) == 0) return false;
  ClearData();
  if (notice) EventCenter::Send(PrizeWheelEvent::Reset);
  return true;
}

void NewCurrencyPrizeWheelManager::InitGrids() {
  grids.clear();
  const auto& rows = DataNew_Currency_Wheel::GetList();
  if (rows.empty()) return;
  // Whole degrees: 8 rows give 45, so the cell with index 2 stands at -90.
  const float step = static_cast<float>(360 / static_cast<int>(rows.size()));
  for (const auto* row : rows) {
    const auto rewards = RewardUtil::ParseRewardItems(row->rewards);
    if (rewards.empty()) {
      Logging::Warn("The new-currency wheel's cell {} has no reward and is left out", row->id);
      continue;
    }
    // Counts only the cells kept, so Index is also the position in grids, which Draw and the panel
    // rely on.
    const int index = static_cast<int>(grids.size());
    grids.push_back({index, rewards.front(), -(static_cast<float>(index) * step), row->bg, row->icon});
  }
}

void NewCurrencyPrizeWheelManager::TryStartTick() {
  // An existing timer or a closed wheel ends the call here, so repeated calls never start a second
  // timer.
  if (timer_ || !Switch()) return;
  Tick();
  timer_ = Timer::Every(this, 1s, [this] { Tick(); });
}

void NewCurrencyPrizeWheelManager::Tick() {
  CheckReset(true);
  OnTick();
}

int NewCurrencyPrizeWheelManager::GetHintNum() {
  auto& bag = BagManager::Instance();
  return bag.GetItemNum(ItemId::Rocket) + bag.GetItemNum(ItemId::Magnifier) + bag.GetItemNum(ItemId::PaperPlane);
}

int NewCurrencyPrizeWheelManager::FreeDrawIndex(int coins, int hints) const {
  // Each hint weighs as much as 120 coins: 60 coins and one hint give 1.5, which picks from
  // freeIn12.
  const float v = static_cast<float>(coins) / kCoinTarget + static_cast<float>(hints);
  if (v >= 2) return Random::Pick(freeGE2);
  if (v > 1) return Random::Pick(freeIn12);
  int chosen = -1, best = 0;
  for (const auto& grid : grids) {
    if (grid.Item.Id != ItemId::Coin) continue;
    // How far the prize carries the player past the target; the smallest such surplus wins, and a
    // later cell wins a tie. With 40 coins, cells of 50, 100 and 200 give -30, 20 and 120, so the
    // 100 is chosen.
    const int d = coins + grid.Item.Num - kCoinTarget;
    if (d < 0) continue;
    if (chosen < 0 || d <= best) {
      chosen = grid.Index;
      best = d;
    }
  }
  return chosen;
}

const NewCurrencyGridItem* NewCurrencyPrizeWheelManager::Draw(WheelDrawType type) {
  if (grids.empty()) {
    Logging::Warn("The new-currency wheel has no cells to draw");
    return nullptr;
  }
  int index = -1;
  if (type == WheelDrawType::Free) {
    index = FreeDrawIndex(BagManager::Instance().GetItemNum(ItemId::Coin), GetHintNum());
  } else if (type == WheelDrawType::Ad) {
    std::vector<int> weights;
    for (const auto& grid : grids) weights.push_back(grid.Item.Weight);
    index = Tools::GetRandomIndexByWeight(weights);
  }
  // Clamping turns -1 into the first cell and an index beyond the wheel into the last.
  const auto& grid = grids[std::clamp(index, 0, static_cast<int>(grids.size()) - 1)];
  // The caller must have checked canDrawCount, as the panel's DrawWheel does. The count is saved
  // before the grant, and listeners hear of the draw after both.
  const int made = drawCount() + 1;
  SaveData(DrawCountKey, made);
  if (made == MaxCount) SaveData(LastOpenDayKey, ActivityClock::Now());
  BagManager::Instance().AddItem(grid.Item.Id, grid.Item.Num, false, "prize_wheel");
  EventCenter::Send(PrizeWheelEvent::Draw);
  return &grid;
}

bool NewCurrencyPrizeWheelManager::CanShowPrizeWheelUI() const {
  return Switch() && canDrawCount() > 0 && !isAutoShowed;
}

void NewCurrencyPrizeWheelManager::ShowPrizeWheelUI() {
  isAutoShowed = true;
  UI().ShowPanel<NewCurrencyPrizeWheelUI>();
}
