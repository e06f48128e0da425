/*
 * Runs the ordinary prize wheel and the paid one behind it. The manager loads or creates the day's
 * cells, lets the current wheel choose one, and then acts on the result: an item goes into the
 * bag, a lightning hits further cells, and a special result makes the paid wheel current. Progress
 * is kept in DPrizeWheel, while wheel, prizeGrid and hitGrids are plain pointers into wheels that
 * the manager owns. Those pointers must therefore be renewed whenever a wheel is rebuilt, which
 * LoadData does on a new day.
 */
#include "activities/wheel/PrizeWheelManager.h"

#include <algorithm>

#include "activities/core/ActivityClock.h"
#include "activities/wheel/PrizeWheelUI.h"
#include "config/ItemId.h"
#include "config/tables/ItemTables.h"
#include "config/tables/WheelTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "economy/bag/RewardUtil.h"
#include "economy/shop/IapEvent.h"
#include "economy/shop/MShopItem.h"
#include "economy/shop/ShopDataManager.h"
#include "platform/DateTime.h"
#include "platform/Random.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "ui/panel/UIManager.h"

namespace {

constexpr std::string_view kSource = "prize_wheel";
// Used when the configuration gives too little. The rates count in ten-thousandths, one for each
// result of GetUserIAPType: 1000 is a chance of 0.1 for a player who has bought nothing.
const std::vector<int> kDefaultFirst{4, 5}, kDefaultRate{1000, 1500, 2000};

// The number of the day within the year. CheckReset only tests whether it differs, so the step
// from 365 to 1 counts as a new day too.
int Today() { return ActivityClock::NowTime().DayOfYear(); }

PrizeWheelManager& Manager() { return PrizeWheelManager::Instance(); }

}  // namespace

// ---- The ordinary wheel

void NormalWheel::Init(const std::vector<DPrizeData>& records) {
  std::vector<PrizeItem> prizes;
  for (const auto& record : records) {
    PrizeItem prize;
    prize.Init(record);
    if (!prize.config) continue;  // a cell that the table no longer has
    prizes.push_back(std::move(prize));
  }
  Distribute(std::move(prizes), PrizeWheelType::Normal);
}

// Shared by both wheels. The step is in whole degrees and follows the cells actually kept: 8
// prizes stand 45 apart, so cell 2 is at -90, while 7 prizes stand 51 apart.
void NormalWheel::Distribute(std::vector<PrizeItem> prizes, PrizeWheelType type) {
  grids.clear();
  if (prizes.empty()) return;
  const float step = static_cast<float>(360 / static_cast<int>(prizes.size()));
  for (int i = 0; i < static_cast<int>(prizes.size()); ++i) {
    grids.push_back({i, -(static_cast<float>(i) * step), std::move(prizes[i]), type});
  }
}

// Falls back to the first cell when none holds the item, so the result is a valid index on any
// wheel that has cells.
int NormalWheel::GetGridIdxByItemId(int itemId) const {
  for (int i = 0; i < static_cast<int>(grids.size()); ++i) {
    if (PrizeItemExtension::GetItemId(grids[i].Prize) == itemId) return i;
  }
  return 0;
}

std::vector<int> NormalWheel::GetGridDrawWeights() const {
  std::vector<int> weights;
  for (const auto& grid : grids) weights.push_back(grid.Prize.stage.DrawWeight);
  return weights;
}

std::vector<int> NormalWheel::GetGridHitWeights() const {
  std::vector<int> weights;
  for (const auto& grid : grids) weights.push_back(grid.Prize.stage.HitWeight);
  return weights;
}

std::optional<int> NormalWheel::SpecialWheelFunc() const {
  if (!Manager().specialWheelReady) return std::nullopt;
  // The total counts earlier draws, because the manager raises it after the wheel has drawn. With
  // first at 4, totals 0 to 3 give nothing, total 4 gives the special cell for certain, and later
  // draws go by chance. All this needs a paid wheel that is ready.
  const int total = DPrizeWheel::Instance().TotalDrawTimes(), first = DPrizeWheel::Instance().FirstDrawSpecialTimes();
  if (total < first) return std::nullopt;
  if (total > first) {
    const auto rates = Manager().SpecialWeightList();
    const int weight = rates.empty() ? 200 : rates[std::clamp(Manager().GetUserIAPType(), 0, int(rates.size()) - 1)];
    if (Random::Value() > weight / 10000.0) return std::nullopt;
  }
  return GetGridIdxByItemId(PrizeItem::SpecialItemId);
}

std::optional<int> NormalWheel::LightningFunc() const {
  // The number of the draw now being made, so it must be read before the draw is spent: with a
  // maximum of 5 and 3 left, this is draw 3.
  const int ordinal = Manager().MaxCount() - Manager().canDrawCount + 1;
  const auto planned = DPrizeWheel::Instance().LightningInfo();
  if (std::ranges::find(planned, ordinal) == planned.end()) return std::nullopt;
  // The count is saved here, so asking has a side effect and must happen once for each draw.
  DPrizeWheel::Instance().SetLightningCount(DPrizeWheel::Instance().LightningCount() + 1);
  return GetGridIdxByItemId(PrizeItem::LightningItemId);
}

// A negative answer from the weighted choice becomes cell 0.
int NormalWheel::ItemFunc() const { return std::max(0, WheelUtils::RandomWeight(GetGridDrawWeights())); }

std::pair<WheelGrid*, PrizeItem> NormalWheel::Draw(const std::function<void()>& spend) {
  resultType = PrizeType::None;
  if (grids.empty()) return {nullptr, {}};
  int index = 0;
  // Special comes before lightning. It spends no draw, so a lightning planned for this number is
  // still due at the next ordinary draw.
  if (const auto special = SpecialWheelFunc()) {
    resultType = PrizeType::Special;
    index = *special;
  } else if (const auto lightning = LightningFunc()) {
    resultType = PrizeType::Lightning;
    index = *lightning;
  } else {
    resultType = PrizeType::Item;
    index = ItemFunc();
  }
  WheelGrid& grid = grids[index];
  // Copied before the draw is spent and before BeDraw acts on the cell, so the caller receives the
  // prize as it stood when it was chosen.
  PrizeItem won = grid.Prize.Copy(false);
  if (resultType != PrizeType::Special && spend) spend();
  grid.Prize.BeDraw();
  return {&grid, std::move(won)};
}

std::vector<WheelGrid*> NormalWheel::LightningHitFunc() {
  if (grids.empty()) return {};
  const auto weights = GetGridHitWeights();
  const int first = std::max(0, WheelUtils::RandomWeight(weights));
  // The second choice leaves the first cell out. On a wheel with one cell both come to 0, and that
  // cell is hit once.
  const int second = std::max(0, WheelUtils::RandomWeight(weights, {first}));
  std::vector<WheelGrid*> hit{&grids[first]};
  if (second != first) hit.push_back(&grids[second]);
  for (auto* grid : hit) grid->Prize.BeHit();
  return hit;
}

// ---- The paid wheel

void SpecialWheel::Init(const std::vector<RewardItem>& entries) {
  std::vector<PrizeItem> prizes;
  for (const auto& entry : entries) {
    PrizeItem prize;
    prize.Init({entry.Id, entry.Weight, 0}, entry.Num);
    prizes.push_back(std::move(prize));
  }
  Distribute(std::move(prizes), PrizeWheelType::Special);
}

// Ignores spend, since a paid spin does not use up a draw of the day, and leaves its cell
// unchanged. The result is Item, so the manager grants it like an ordinary prize.
std::pair<WheelGrid*, PrizeItem> SpecialWheel::Draw(const std::function<void()>&) {
  resultType = PrizeType::None;
  if (grids.empty()) return {nullptr, {}};
  resultType = PrizeType::Item;
  WheelGrid& grid = grids[ItemFunc()];
  return {&grid, grid.Prize.Copy(false)};
}

// ---- The manager

PrizeWheelManager::PrizeWheelManager() {
  // The shop's product may not be known when Init runs, so the paid wheel gets another chance once
  // purchases are initialised.
  EventCenter::AddListener(IapEvent::InitFinished, this, [this] { IAPFinish(); });
  Init();
}

// Once open, the wheel stays open for this run, because switch_ is never set back. A negative
// level keeps it shut.
bool PrizeWheelManager::Switch() {
  if (switch_) return true;
  if (OpenLevel() < 0) return false;
  switch_ = DPlayData::Instance().TopLevel() >= OpenLevel();
  return switch_;
}

int PrizeWheelManager::MaxCount() const { return QvConfigManager::Instance().GetPrizeWheelMaxCount(); }
int PrizeWheelManager::OpenLevel() const { return QvConfigManager::Instance().GetTopicPrizeWheelOpenLevel(); }
std::vector<int> PrizeWheelManager::LightningCountWeightList() const {
  return QvConfigManager::Instance().GetPrizeWheelLightningCountWeights();
}

// TryInitSpecial reads two entries, so a shorter configured range is replaced as a whole.
std::vector<int> PrizeWheelManager::SpecialFirstShowRange() const {
  auto range = QvConfigManager::Instance().GetPrizeWheelSpecialFirstShowRange();
  return range.size() < 2 ? kDefaultFirst : range;
}

std::vector<int> PrizeWheelManager::SpecialWeightList() const {
  auto rates = QvConfigManager::Instance().GetPrizeWheelSpecialWeights();
  return rates.empty() ? kDefaultRate : rates;
}

std::string PrizeWheelManager::ProductId() const { return QvConfigManager::Instance().GetPrizeWheelProductId(); }

const MShopItem* PrizeWheelManager::ShopItem() const {
  return ShopDataManager::Instance().GetMShopItemByProductId(ProductId());
}

int PrizeWheelManager::GetUserIAPType() const {
  const int bought = DPrizeWheel::Instance().TotalBuyTimes();
  // No purchase gives 0, one or two give 1, and three or more give 2; the result also serves as an
  // index into the rates.
  return bought <= 0 ? 0 : bought <= 2 ? 1 : 2;
}

void PrizeWheelManager::Init() {
  TryInitSpecial();
  // Stored at once, so that the first change of day resets the wheel too.
  if (!DPrizeWheel::Instance().HasLastDay()) DPrizeWheel::Instance().SetLastDay(Today());
  lastDate = DPrizeWheel::Instance().LastDay();
  // A reset loads the data itself, so LoadData is called here only when the day is unchanged.
  if (!CheckReset(false)) LoadData();
  TryStartTick();
}

void PrizeWheelManager::TryInitSpecial() {
  // Zero means not chosen yet; a number once chosen is kept.
  if (DPrizeWheel::Instance().FirstDrawSpecialTimes() != 0) return;
  const auto range = SpecialFirstShowRange();
  // Accepts the two ends in either order. The upper bound is passed as high + 1 so that both ends
  // count: 4 and 5 give 4 or 5.
  const int low = std::min(range[0], range[1]), high = std::max(range[0], range[1]);
  DPrizeWheel::Instance().SetFirstDrawSpecialTimes(Random::Range(low, high + 1));
}

void PrizeWheelManager::LoadData() {
  // Both point into cells that are about to be rebuilt, so they are dropped first.
  prizeGrid = nullptr;
  hitGrids.clear();
  InitLightning();
  InitNormalWheel();
  InitSpecialWheel();
  // A saved count is held to the present maximum: 5 saved draws become 3 when the maximum is now
  // 3.
  canDrawCount = std::clamp(DPrizeWheel::Instance().CanDrawCount(), 0, std::max(0, MaxCount()));
  todayFirstOpen = DPrizeWheel::Instance().TodayFirstOpen();
  // Must come last: InitNormalWheel has replaced the wheel that the pointer may still refer to,
  // and the paid wheel must have been tried before it can be selected.
  SwitchWheel(DPrizeWheel::Instance().WheelType(), false);
}

void PrizeWheelManager::InitLightning() {
  if (DPrizeWheel::Instance().HasLightningInfoKey()) return;
  const int max = MaxCount();
  std::vector<int> candidates;
  // The last two draws are never planned as lightnings: a maximum of 5 leaves 1, 2 and 3.
  for (int ordinal = 1; ordinal <= max - 2; ++ordinal) candidates.push_back(ordinal);
  // The chosen position in the weight list is itself the number of lightnings, so weights 0, 3 and
  // 1 give one lightning three times as often as two, and never none.
  const int n = std::clamp(WheelUtils::RandomWeight(LightningCountWeightList()), 0, std::max(0, max - 1));
  auto chosen = WheelUtils::RandomList(candidates, n);
  std::ranges::sort(chosen);
  DPrizeWheel::Instance().SetLightningInfo(chosen);
}

void PrizeWheelManager::InitNormalWheel() {
  normalWheel = std::make_unique<NormalWheel>();
  auto& record = DPrizeWheel::Instance();
  std::vector<DPrizeData> records;
  if (record.HasNormalKey()) {
    for (const auto& id : record.NormalPrizeInfo()) {
      if (auto data = record.LoadPrize(id)) {
        records.push_back(std::move(*data));
      } else {
        Logging::Warn("The prize wheel's cell {} is missing and left out", id);
      }
    }
  } else {
    std::vector<std::string> ids;
    for (const auto* row : DataWheel_Normal::GetList()) {
      records.push_back(DPrizeData::Create(row->id));
      record.SavePrize(records.back());
      ids.push_back(records.back().SoleId);
    }
    // The list of ids is stored after the cells themselves. On the next load this key decides that
    // the cells are read back instead of created from the table.
    record.SetNormalPrizeInfo(ids);
  }
  normalWheel->Init(records);
}

void PrizeWheelManager::InitSpecialWheel() {
  // A ready paid wheel is never rebuilt, so pointers into it stay valid across days and repeated
  // calls.
  if (specialWheelReady) return;
  const MShopItem* item = ShopItem();
  const auto contents = item ? item->Contents() : std::vector<MShopItem::Content>{};
  // The first content of the shop item names the table row; without an item, contents or row the
  // paid wheel stays unavailable.
  const DataWheel_Special* row = contents.empty() ? nullptr : DataWheel_Special::Get(contents.front().id);
  if (!row) {
    specialWheelReady = false;
    return;
  }
  std::vector<RewardItem> entries;
  for (const auto& entry : row->wheel_info) {
    try {
      entries.push_back(RewardItem::Parse(entry));
    } catch (const std::exception& failure) {
      Logging::Warn(failure, "A cell \"{}\" of the paid wheel is left out", entry);
    }
  }
  specialWheel = std::make_unique<SpecialWheel>();
  specialWheel->Init(entries);
  // Entries that fail to parse are skipped, so a row with none left does not count as ready.
  specialWheelReady = !specialWheel->grids.empty();
}

bool PrizeWheelManager::CheckReset(bool notice) {
  if (Today() == lastDate) return false;
  Reset(notice);
  return true;
}

void PrizeWheelManager::Reset(bool notice) {
  lastDate = Today();
  DPrizeWheel::Instance().SetLastDay(lastDate);
  DPrizeWheel::Instance().Clear();
  // The new state is loaded before the event goes out, so listeners already read the new day.
  LoadData();
  PrizeItemTool::Log("a new day");
  if (notice) EventCenter::Send(PrizeWheelEvent::Reset);
}

void PrizeWheelManager::TryStartTick() {
  if (timer_ || !Switch()) return;
  Tick();
  timer_ = Timer::Every(this, 1s, [this] { Tick(); });
}

void PrizeWheelManager::Tick() {
  CheckReset(true);
  OnTick();
}

void PrizeWheelManager::SwitchWheel(PrizeWheelType type, bool save) {
  // A paid wheel that is not ready falls back to the ordinary one. Loading passes save as false,
  // so the stored Special survives this fallback and IAPFinish can return to it.
  const bool special = specialWheelReady && type == PrizeWheelType::Special;
  wheel = special ? static_cast<NormalWheel*>(specialWheel.get()) : normalWheel.get();
  if (save) DPrizeWheel::Instance().SetWheelType(wheel->Type());
}

void PrizeWheelManager::IAPFinish() {
  if (specialWheelReady) return;
  InitSpecialWheel();
  if (specialWheelReady) SwitchWheel(DPrizeWheel::Instance().WheelType(), false);
}

// Winning a level may have just reached the open level, so the timer is tried again; once it runs,
// this does nothing.
void PrizeWheelManager::OnLevelComplete() { TryStartTick(); }

WheelGrid* PrizeWheelManager::Draw(WheelDrawType type) {
  auto [grid, won] = wheel->Draw([this] { SpendDrawCount(); });
  prizeGrid = grid;
  prizeItem = std::move(won);
  // Taken from the wheel's shared result at once, because the switch below acts on it.
  prizeType = NormalWheel::resultType;
  rewards.clear();
  hitGrids.clear();
  if (!grid) {
    Logging::Warn("The prize wheel has no cells to draw");
    return nullptr;
  }
  auto& record = DPrizeWheel::Instance();
  const Analysis::Params common{{"cells_num", grid->Id + 1},
                                {"item_id", PrizeItemExtension::GetItemId(prizeItem)},
                                {"item_num", prizeItem.count}};
  if (wheel->Type() == PrizeWheelType::Special) {
    // Raised before GetUserIAPType is read, so the first purchase is already logged as type 1.
    record.SetTotalBuyTimes(record.TotalBuyTimes() + 1);
    Analysis::Params params = common;
    params["user_iap_wheel_type"] = GetUserIAPType();
    params["user_iap_wheel_num"] = record.TotalBuyTimes();
    Analysis::Logger::Log("wheel_iap_reward", std::move(params));
    // One purchase gives one spin, so the ordinary wheel is current again and stored as such. The
    // paid wheel still exists, and grid stays valid.
    SwitchWheel(PrizeWheelType::Normal, true);
  } else {
    todayFirstOpen = false;
    record.SetTotalDrawTimes(record.TotalDrawTimes() + 1);
    Analysis::Params params = common;
    // The draw has been spent by now, so with a maximum of 5 and 4 left this is spin 1; a special
    // result spends nothing and leaves the number as it was.
    params["spin_num"] = MaxCount() - canDrawCount;
    params["user_iap_wheel_type"] = GetUserIAPType();
    params["user_iap_wheel_num"] = record.TotalBuyTimes();
    params["spin_type"] = WheelDrawTypeName(type);
    params["iap_loading"] = specialWheelReady;
    Analysis::Logger::Log("wheel_reward", std::move(params));
  }
  switch (prizeType) {
    case PrizeType::Lightning:
      DrawLightning();
      break;
    case PrizeType::Item:
      DrawItem();
      break;
    case PrizeType::Special:
      // Nothing is granted here; the player only gets the paid wheel to look at, and it is
      // remembered across restarts.
      DrawSpecialWheel();
      break;
    case PrizeType::None:
      break;
  }
  // A cell's prize follows the day's draws and lightnings, so each cell is brought up to date now: what the wheel
  // shows after a spin is what it shows after a restart, and no prize moves while nobody spins.
  for (auto& cell : normalWheel->grids) cell.Prize.Refresh(false);
  EventCenter::Send(PrizeWheelEvent::Draw);
  return grid;
}

bool PrizeWheelManager::OnPurchase() {
  // The day is settled first, so a reset cannot reload the wheels between the switch and the draw.
  CheckReset(true);
  InitSpecialWheel();
  if (!specialWheelReady) {
    Logging::Warn("The paid wheel was bought, but it has no cells to spin");
    return false;
  }
  // Not saved, because Draw returns to the ordinary wheel and stores that.
  SwitchWheel(PrizeWheelType::Special, false);
  return Draw(WheelDrawType::IAP) != nullptr;
}

void PrizeWheelManager::DrawSpecialWheel() { SwitchWheel(PrizeWheelType::Special, true); }

void PrizeWheelManager::DrawLightning() { hitGrids = normalWheel->LightningHitFunc(); }

void PrizeWheelManager::DrawItem() {
  const int itemId = PrizeItemExtension::GetItemId(prizeItem);
  if (itemId == 0) {
    Logging::Warn("The prize {} of the wheel has no item", prizeItem.stage.PrizeId);
    return;
  }
  // A gift is opened into its contents, while any other item is granted as it is. GetRewardType
  // reads prizeItem, which Draw must have set before this.
  rewards = GetRewardType() == RewardItemType::Gift ? WheelUtils::GetItems(itemId, prizeItem.count)
                                                    : std::vector<Hint>{{itemId, prizeItem.count}};
  for (const auto& [id, num] : rewards) BagManager::Instance().AddItem(id, num, false, kSource);
}

void PrizeWheelManager::SpendDrawCount() {
  // Stops at zero, and both saved numbers follow from the same value: with a maximum of 5, going
  // from 3 left to 2 stores 3 draws made.
  canDrawCount = std::max(0, canDrawCount - 1);
  DPrizeWheel::Instance().SetCanDrawCount(canDrawCount);
  DPrizeWheel::Instance().SetDrawCount(MaxCount() - canDrawCount);
}

RewardItemType PrizeWheelManager::GetRewardType() const {
  const int itemId = PrizeItemExtension::GetItemId(prizeItem);
  const auto* item = DataItem::Get(itemId);
  // The gift test comes first, so an item with a gift id is a gift whatever its own id; an item
  // missing from the table can still be Coin or Other.
  if (item && item->gift_id != 0) return RewardItemType::Gift;
  return itemId == ItemId::Coin ? RewardItemType::Coin : RewardItemType::Other;
}

// The flag is held in memory, so the wheel opens by itself at most once in a run.
bool PrizeWheelManager::CanShowPrizeWheelUI() { return Switch() && canDrawCount > 0 && !isAutoShowed; }

void PrizeWheelManager::ShowPrizeWheelUI() {
  isAutoShowed = true;
  EsOpenUI("open_auto");
  CheckReset(true);
  UI().ShowPanel<PrizeWheelUI>();
}

void PrizeWheelManager::EsOpenUI(std::string_view openType) const {
  const bool special = wheel && wheel->Type() == PrizeWheelType::Special;
  Analysis::Logger::Log("wheel_ui_open",
                        {{"wheel_type", special ? "wheel_iap" : "wheel_common"}, {"open_type", std::string(openType)}});
}
