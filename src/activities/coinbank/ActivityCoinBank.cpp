/*
 * Runs a piggy bank in cycles: it gains coins on level-up events, is sold level by level, allows
 * small free takes and reopens after a pause. The progress lives in the stored record, while
 * schedule and group come from remote values. GetLeftNextOpenTime decides the phase: positive
 * means closed, zero means nothing is due, negative means a new cycle may start. GotoCoinBankLevel
 * is the common reset for a new level or cycle, and CheckNotice brings the notice dots up to date
 * after a change.
 */
#include "activities/coinbank/ActivityCoinBank.h"

#include <algorithm>
#include <cmath>

#include "activities/coinbank/CoinBankIds.h"
#include "activities/coinbank/CoinBankPanel.h"
#include "activities/core/ActivityClock.h"
#include "config/GameConfigManager.h"
#include "config/ItemId.h"
#include "config/RemoteConfigManager.h"
#include "config/tables/ActivityTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "core/Logging.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "platform/Text.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "ui/notice/NoticeManager.h"
#include "ui/panel/HomeRoute.h"
#include "ui/panel/UIManager.h"

namespace {

constexpr std::string_view kSource = "coin_bank";

int64_t Now() { return ActivityClock::Now(); }
DActivityCoinBank& Record() { return DActivityCoinBank::Instance(); }
RemoteConfigManager& Remote() { return RemoteConfigManager::Instance(); }
int TopLevel() { return DPlayData::Instance().TopLevel(); }
bool CanGoToNextLevel() { return QvConfigManager::Instance().GetCoinBankCanGoToNextLevelSwitch(); }

}  // namespace

bool DActivityCoinBank::NeedResetFreeTimes() const {
  return Dates::DaysBetween(CoinBankLastResetFreeTimes(), Now()) > 0;
}

ActivityCoinBank::ActivityCoinBank() {
  // Hours become seconds, so 48 gives 172800. Both spans must be set before the reset below,
  // because GotoCoinBankLevel reads them.
  durationTime = static_cast<int64_t>(Remote().CoinBankDurationTime()) * 3600;
  intervalTime = static_cast<int64_t>(Remote().CoinBankIntervalTime()) * 3600;
  const int stored = Record().LastCoinBankGroupId();
  // Stored progress is dropped when the remote group differs, when no group was stored, or when
  // the bank stands above level 1 although moving up is switched off.
  if (stored != Remote().CoinBankGroupId() || stored == 0 ||
      (!CanGoToNextLevel() && Record().CurrentCoinBankLevel() > 1)) {
    GotoCoinBankLevel(1);
  }
  if (Record().NeedResetFreeTimes()) {
    Record().SetCoinBankLastResetFreeTimes(Now());
    Record().SetTodayCoinBankFreeTakeCount(0);
  }
  EventCenter::AddListener(EventKeys::EventOnLevelUp, this, [this] { AddCoinToBank(); });
}

const DataCoin_Bank* ActivityCoinBank::GetConfCoinBank() const {
  const auto* row = DataCoin_Bank::Get(Remote().CoinBankGroupId());
  if (!row) Logging::Warn("The coin bank has no set-up {}", Remote().CoinBankGroupId());
  return row;
}

float ActivityCoinBank::Entry(const std::vector<std::string>& column) const {
  const auto* row = GetConfCoinBank();
  if (!row || column.empty()) return 0;
  const int levels = static_cast<int>(row->LevelCoinArr().size());
  // Levels count from 1 and entries from 0. At level 5 with four coin entries the index is 3, and
  // a column of only three entries is read at 2. A level of 0 reads the first entry.
  const int index = std::clamp(Record().CurrentCoinBankLevel() - 1, 0, std::max(0, levels - 1));
  return Text::ParseFloat(column[std::min<size_t>(index, column.size() - 1)]).value_or(0);
}

int ActivityCoinBank::GetCoinBankMaxCoin() const {
  const auto* row = GetConfCoinBank();
  return row ? static_cast<int>(Entry(row->LevelCoinArr())) : 0;
}

int ActivityCoinBank::GetCoinBankMaxLevel() const {
  const auto* row = GetConfCoinBank();
  return row ? static_cast<int>(row->LevelCoinArr().size()) : 0;
}

float ActivityCoinBank::GetCoinBankCost() const {
  const auto* row = GetConfCoinBank();
  return row ? Entry(row->CostCoinArr()) : 0;
}

std::string ActivityCoinBank::ProductId() const {
  // Group 2 at level 3 gives word_piggybank_2_3. The id follows the stored level, so it changes as
  // soon as a purchase moves the bank on.
  return fmt::format("word_piggybank_{}_{}", Remote().CoinBankGroupId(), Record().CurrentCoinBankLevel());
}

void ActivityCoinBank::GotoCoinBankLevel(int level) {
  auto& record = Record();
  record.SetLastCoinBankGroupId(Remote().CoinBankGroupId());
  record.SetCurrentCoinBankLevel(level);
  record.SetCurrentCoinBankCoin(0);
  record.SetCurrentCoinBankFreeTakenCoin(0);
  record.SetTodayCoinBankFreeTakeCount(0);
  record.SetHasFinishCoinBank(false);
  record.SetLastCoinBankBuyTime(0);
  record.SetLastCoinBankReachTime(0);
  // Higher levels keep the open time of level 1, so the levels of a cycle share one buying time.
  if (level == 1) {
    // Must be read before the close time is cleared below, as the result depends on it.
    const int64_t t = GetLeftNextOpenTime();
    // A cycle that reopens late starts where its run of buying times stands now.
    record.SetCoinBankOpenTime(t >= 0 || durationTime <= 0 ? Now() : Now() + t % durationTime);
  }
  record.SetCoinBankCloseTime(0);
}

bool ActivityCoinBank::NeedShowCoinBank() {
  if (QvConfigManager::Instance().NewCurrencyUser()) return false;
  // Without a buying time the bank would never close: it stays shut.
  if (!Remote().HasCoinBank() || TopLevel() <= Remote().CoinBankOpenTopLevel() || durationTime <= 0) return false;
  if (!GetConfCoinBank()) return false;
  // The first check that gets this far starts cycle 1 and logs it, so this question can write to
  // the record.
  if (Record().CoinBankRepeatTimes() == 0) {
    GotoCoinBankLevel(1);
    Record().SetCoinBankRepeatTimes(1);
    LogAcTimes();
  }
  // An overdue cycle, with a negative value, still counts as shown;
  // CheckReturnCoinBankResetAndLogEs is what renews it.
  return GetLeftNextOpenTime() < 1;
}

// Fullness is kept as a time and not read from the coins, so a free take that lowers the coins
// does not let the bank fill again.
bool ActivityCoinBank::HasReachedCurLevel() const { return Record().LastCoinBankReachTime() > 0; }

int64_t ActivityCoinBank::GetLeftBuyTime() const {
  if (Record().CurrentCoinBankLevel() < 1) return 0;
  return Record().CoinBankOpenTime() + durationTime - Now();
}

int64_t ActivityCoinBank::GetLeftNextOpenTime() const {
  if (!Remote().HasCoinBank() || TopLevel() < Remote().CoinBankOpenTopLevel()) return 0;
  const int64_t b = GetLeftBuyTime(), c = Record().CoinBankCloseTime();
  // A purchase starts the pause at the moment of closing; otherwise it starts when the buying time
  // ran out. With a pause of 300, b = -100 leaves 200 s and b = -400 gives -100, which is overdue.
  if (c > 0) return c + intervalTime - Now();
  if (b < 0) return b + intervalTime;
  return 0;
}

bool ActivityCoinBank::CheckReturnCoinBankResetAndLogEs() {
  if (GetLeftNextOpenTime() >= 0) return false;
  // The reset comes before CheckNotice so that the dots see the emptied bank, and the count rises
  // before the log so that the event carries the new cycle's number.
  GotoCoinBankLevel(1);
  CheckNotice();
  Record().SetCoinBankRepeatTimes(Record().CoinBankRepeatTimes() + 1);
  LogAcTimes();
  return true;
}

void ActivityCoinBank::AddCoinToBank() {
  if (!NeedShowCoinBank() || HasReachedCurLevel()) return;
  const int max = GetCoinBankMaxCoin();
  const int coins = Record().CurrentCoinBankCoin() + Remote().CoinBankCorssGetCoinNum();
  // The surplus is dropped: 950 coins plus 100 in a bank of 1000 gives 1000. The reach time then
  // stops further gains at this level.
  if (coins >= max) {
    Record().SetCurrentCoinBankCoin(max);
    Record().SetLastCoinBankReachTime(Now());
  } else {
    Record().SetCurrentCoinBankCoin(coins);
  }
  CheckNotice();
}

int ActivityCoinBank::GetLeftNumCanFreeTake() const {
  return TODAY_MAX_FREE_NUM - Record().TodayCoinBankFreeTakeCount();
}

int ActivityCoinBank::GetLeftCoinCanFreeTake() const {
  const auto* row = GetConfCoinBank();
  const float rate = row ? Entry(row->MaxFreeRateArr()) : 0;
  const int share = static_cast<int>(std::floor(rate * static_cast<float>(GetCoinBankMaxCoin())));
  // The free share belongs to the bank level, not to the day. A rate of 0.25 on 1000 coins allows
  // 250; after 100 taken 150 remain, or fewer if the bank holds less.
  return std::min(Record().CurrentCoinBankCoin(), share - Record().CurrentCoinBankFreeTakenCoin());
}

// Makes no check of its own, so the caller has to ask for the remaining takes and coins first. The
// record is updated before the event, so listeners read the new amounts.
void ActivityCoinBank::FreeTakeSuccess() {
  BagManager::Instance().AddItem(ItemId::Coin, FREE_TAKE_COIN_NUM, false, kSource);
  auto& record = Record();
  record.SetCurrentCoinBankCoin(record.CurrentCoinBankCoin() - FREE_TAKE_COIN_NUM);
  record.SetTodayCoinBankFreeTakeCount(record.TodayCoinBankFreeTakeCount() + 1);
  record.SetCurrentCoinBankFreeTakenCoin(record.CurrentCoinBankFreeTakenCoin() + FREE_TAKE_COIN_NUM);
  EventCenter::Send(CoinBankEventKeys::EventAfterFreeTakeCoin);
  CheckNotice();
  Analysis::Logger::Log("free_withdrawal", {{"piggy_event_id", record.CoinBankRepeatTimes()}});
}

void ActivityCoinBank::BuyCoinBankSuccess() {
  auto& record = Record();
  // Coins and level are read up front because GotoCoinBankLevel clears the one and raises the
  // other, while the event and the log need what was bought.
  const int coins = record.CurrentCoinBankCoin();
  BagManager::Instance().AddItem(ItemId::Coin, coins, false, kSource);
  const int level = record.CurrentCoinBankLevel();
  // With three levels, buying level 2 opens level 3 at once; buying level 3 sets the close time
  // and the pause begins.
  if (level + 1 <= GetCoinBankMaxLevel() && CanGoToNextLevel()) {
    GotoCoinBankLevel(level + 1);
  } else {
    record.SetHasFinishCoinBank(true);
    record.SetCoinBankCloseTime(Now());
  }
  Logging::Debug("CoinBank: bought level {}, shows {}", level, NeedShowCoinBank());
  EventCenter::Send(CoinBankEventKeys::EventAfterBuyCoinBank, coins);
  CheckNotice();
  Analysis::Logger::Log(fmt::format("pay_piggy{}", level), {{"piggy_event_id", record.CoinBankRepeatTimes()}});
}

bool ActivityCoinBank::NeedShowGuide(bool& isFirst, bool& isFull) {
  isFirst = isFull = false;
  if (!NeedShowCoinBank()) return false;
  // Both guides belong to level 1 of the first cycle. They can be due together, when the bank is
  // full before the first guide has been seen.
  const bool firstBank = Record().CoinBankRepeatTimes() == 1 && Record().CurrentCoinBankLevel() == 1;
  isFirst = !Record().HasGuideFirstCoinBank() && firstBank;
  isFull = !Record().HasGuideFullCoinBank() && firstBank && HasReachedCurLevel();
  return isFirst || isFull;
}

void ActivityCoinBank::CheckNotice() {
  const bool full = HasReachedCurLevel();
  NoticeManager::Instance().SetNotice("CoinBank.CostBuy", full);
  // The free take asks for more than 50 coins, so the dot does too.
  NoticeManager::Instance().SetNotice(
      "CoinBank.FreeGet", GetLeftNumCanFreeTake() > 0 && full && GetLeftCoinCanFreeTake() > FREE_TAKE_COIN_NUM);
}

void ActivityCoinBank::LogAcTimes() const {
  Analysis::Logger::Log("event_open", {{"piggy_event_id", Record().CoinBankRepeatTimes()}});
}

void ActivityCoinBank::DoButtonShopTween(Node& target, Seconds seconds, Action callback) {
  // The present position is taken as the end of the slide, so call this only while the target
  // rests in its place.
  const Vec2 start = target.Position();
  target.SetActive(false);
  target.SetPosition(start + Vec2{target.Size().x, 0});
  Tween::Sequence(&target)
      .AppendInterval(0.6s)
      .AppendCallback([&target, callback] {
        target.SetActive(true);
        if (callback) callback();
      })
      .Append(Tween::Move(target, start, seconds).SetEase(Ease::OutCubic));
}

void ActivityCoinBank::ShowCoinBankPanel() const { UI().ShowPanel<CoinBankPanel>(); }

void ActivityCoinBank::GoToClassic() const {
  if (!GameConfigManager::Instance().Inited()) return;
  const UIPanel* home = HomeRoute::Get();
  if (DPlayData::Instance().AllLevelGroupFinished()) {
    if (!home) HomeRoute::Show();
  } else if (home && home->IsOpen()) {
    HomeRoute::EnterGame(0s);
  }
  // The tap is logged whichever way the branches above went, even when they opened nothing.
  if (Remote().ColorByWordSwitch()) {
    Analysis::Logger::Log("home_classic_bt");
  } else {
    Analysis::Logger::Log("bt_home_play",
                          {{"coins", BagManager::Instance().GetItemNum(ItemId::Coin)}, {"bt_source", "home"}});
  }
}
