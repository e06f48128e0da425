/*
 * Turns the stored record of a cell into the prize and count it shows, and keeps the wheel's day
 * in the settings. A record goes through Init, which looks up its table row and parses the stages,
 * and then Refresh, which picks a stage and computes the count. BeDraw and BeHit change the
 * record, refresh and save it. The count also depends on the draw and lightning totals held by
 * DPrizeWheel, so those must be up to date before a cell is refreshed.
 */
#include "activities/wheel/WheelRecords.h"

#include <cmath>

#include "activities/core/ActivityClock.h"
#include "activities/wheel/PrizeWheelManager.h"
#include "config/tables/ItemTables.h"
#include "config/tables/WheelTables.h"
#include "core/Logging.h"
#include "economy/bag/GiftOpenManager.h"
#include "economy/bag/RewardUtil.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "services/analytics/Logger.h"

std::string WheelDrawTypeName(WheelDrawType type) {
  switch (type) {
    case WheelDrawType::Free:
      return "free";
    case WheelDrawType::Ad:
      return "ad";
    case WheelDrawType::IAP:
      return "iap";
  }
  return "free";
}

DPrizeData DPrizeData::Create(int configId) {
  DPrizeData data;
  data.SoleId = Crypto::NewGuid();
  data.ConfigId = configId;
  return data;
}

// ---- PrizeItem

void PrizeItem::Init(PrizeStage fixedStage, int fixedCount) {
  stage = fixedStage;
  count = fixedCount;
}

void PrizeItem::Init(const DPrizeData& record) {
  data = record;
  InitConfig();
  Refresh(false);
}

void PrizeItem::InitConfig() {
  if (!data) return;
  config = DataWheel_Normal::Get(data->ConfigId);
  // Cleared ahead of the check, so that an unknown cell ends with no stages and Refresh leaves its
  // stage as it was.
  levelStages.clear();
  hitStages.clear();
  if (!config) {
    Logging::Warn("The prize wheel has no cell {}", data->ConfigId);
    return;
  }
  levelStages = WheelUtils::ParseLevelData(config->upgrade_info);
  hitStages = WheelUtils::ParseLevelData(config->hit_info);
}

void PrizeItem::Refresh(bool save) {
  if (!data) return;
  const auto& list = data->IsNormal ? levelStages : hitStages;
  if (!list.empty()) {
    // Level counts from 0, but the first strike already makes HitNum 1, hence the minus one. The
    // clamp holds a cell at its last stage: with three stages, Level 5 gives index 2, and HitNum 1
    // gives index 0.
    const int index = std::clamp(data->IsNormal ? data->Level : data->HitNum - 1, 0, static_cast<int>(list.size()) - 1);
    stage = list[index];
  }
  count = CountFunc();
  if (save) Save();
}

int PrizeItem::CountFunc() const {
  if (!config || !data) return count;
  // A cell neither drawn nor struck keeps the table's count, however far the day's totals have
  // gone.
  if (data->Level == 0 && data->HitNum == 0) return config->count;
  const float draws = static_cast<float>(DPrizeWheel::Instance().DrawCount());
  const float lightnings = static_cast<float>(DPrizeWheel::Instance().LightningCount());
  // With spin_num 1, three draws, lightning_num 2, one lightning, additional 10 and count 100,
  // this gives (3 + 2) * 10 + 100 = 150.
  const float value =
      (config->spin_num * draws + config->lightning_num * lightnings) * static_cast<float>(config->additional) +
      static_cast<float>(config->count);
  return static_cast<int>(std::floor(value));
}

void PrizeItem::BeDraw() {
  if (!data) return;
  // The flag makes Refresh read the upgrade stages rather than the strike stages. The event is
  // logged last, so it carries the new item and count.
  data->IsNormal = true;
  ++data->Level;
  Refresh(true);
  LogEvent("wheel_upgrade");
}

void PrizeItem::BeHit() {
  if (!data) return;
  // From here the cell shows its strike stages, until a later draw sets the flag back.
  data->IsNormal = false;
  ++data->HitNum;
  Refresh(true);
  LogEvent("wheel_lightning");
}

// Dereferences the record unchecked; BeDraw and BeHit return early without one.
void PrizeItem::LogEvent(std::string_view name) const {
  auto& manager = PrizeWheelManager::Instance();
  Analysis::Logger::Log(name, {{"cells_num", data->ConfigId},
                               {"item_id", PrizeItemExtension::GetItemId(*this)},
                               {"item_num", count},
                               {"spin_num", manager.MaxCount() - manager.canDrawCount}});
}

void PrizeItem::Save() const {
  if (data) DPrizeWheel::Instance().SavePrize(*data);
}

// The deep copy holds its own record by value and recomputes the count from the current totals, so
// the count may differ from the source's. Saving it still writes under the same SoleId. A cell
// without a record keeps its stage and count only in a shallow copy.
PrizeItem PrizeItem::Copy(bool deep) const {
  PrizeItem copy;
  if (deep) {
    copy.data = data;
    copy.InitConfig();
    copy.Refresh(false);
  } else {
    copy.stage = stage;
    copy.count = count;
  }
  return copy;
}

// ---- Look-ups

namespace {

std::string IconFor(const std::vector<std::string>& ranges, int count) {
  const auto entries = WheelUtils::ParseIconRange(ranges);
  if (entries.empty()) return {};
  // Thresholds are inclusive upper bounds and must stand in ascending order. With 10 for a and 50
  // for b, a count of 10 gives a, 11 gives b, and 80 falls through to the last entry, b.
  for (const auto& [threshold, path] : entries) {
    if (threshold >= count) return path;
  }
  return entries.back().second;
}

}  // namespace

int PrizeItemExtension::GetItemId(const PrizeItem& item) {
  const auto* row = DataWheel_Prizeitem::Get(item.stage.PrizeId);
  return row ? row->item_id : 0;
}

std::string PrizeItemExtension::GetIcon(const PrizeItem& item) {
  const auto* row = DataWheel_Prizeitem::Get(item.stage.PrizeId);
  return row ? IconFor(row->range_image, item.count) : std::string();
}

std::string PrizeItemExtension::GetRewardIcon(const PrizeItem& item) {
  const auto* row = DataWheel_Prizeitem::Get(item.stage.PrizeId);
  return row ? IconFor(row->reward_image, item.count) : std::string();
}

std::string PrizeItemExtension::GetNormalBg(const PrizeItem& item) {
  if (!item.data) return {};
  const auto* row = DataWheel_Normal::Get(item.data->ConfigId);
  return row ? row->bg : std::string();
}

void PrizeItemTool::Log(std::string_view message) { Logging::Debug("PrizeWheel: {}", message); }

// ---- WheelUtils

int WheelUtils::RandomWeight(const std::vector<int>& weights, const std::vector<int>& ignore) {
  const auto ignored = [&](int index) { return std::ranges::find(ignore, index) != ignore.end(); };
  float total = 0;
  for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
    if (!ignored(i)) total += static_cast<float>(weights[i]);
  }
  // Both ends included: a draw of exactly 0 takes the first index that is not skipped.
  const float r = static_cast<float>(Random::Value()) * total;
  float sum = 0;
  // For weights 10, 30, 60 with index 1 skipped, the total is 70; a draw of 40 passes 10 and stops
  // at 70, which gives index 2.
  for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
    if (ignored(i)) continue;
    sum += static_cast<float>(weights[i]);
    if (r <= sum) return i;
  }
  return static_cast<int>(weights.size()) - 1;
}

std::vector<PrizeStage> WheelUtils::ParseLevelData(const std::vector<std::string>& entries) {
  std::vector<PrizeStage> stages;
  for (const auto& entry : entries) {
    try {
      const RewardItem item = RewardItem::Parse(entry);
      // The reward's number and weight fields carry the draw weight and the strike weight here. An
      // entry that throws adds no stage, so the ones after it move down an index.
      stages.push_back({item.Id, item.Num, item.Weight});
    } catch (const std::exception& failure) {
      Logging::Warn(failure, "A prize wheel stage \"{}\" is left out", entry);
    }
  }
  return stages;
}

std::vector<std::pair<int, std::string>> WheelUtils::ParseIconRange(const std::vector<std::string>& entries) {
  std::vector<std::pair<int, std::string>> ranges;
  for (const auto& entry : entries) {
    // "100|a" becomes the pair 100 and a; "100" alone is kept with an empty path.
    const auto parts = Text::Split(entry, '|');
    const auto threshold = parts.empty() ? std::nullopt : Text::ParseInt(parts[0]);
    if (!threshold) {
      Logging::Warn("A prize wheel icon range \"{}\" is left out", entry);
      continue;
    }
    ranges.emplace_back(*threshold, parts.size() > 1 ? parts[1] : std::string());
  }
  return ranges;
}

// A gift is opened once, whatever the count; the count applies only when the item itself is
// returned, which also happens when the gift opens to nothing.
std::vector<Hint> WheelUtils::GetItems(int itemId, int count) {
  const auto* item = DataItem::Get(itemId);
  if (item && item->gift_id != 0) {
    auto opened = OpenGift(item->gift_id);
    if (!opened.empty()) return opened;
  }
  return {{itemId, count}};
}

std::vector<Hint> WheelUtils::OpenGift(int giftId) {
  auto rewards = GiftOpenManager::Instance().OpenGift(giftId);
  return rewards ? *rewards : std::vector<Hint>{};
}

// ---- DPrizeWheel

int DPrizeWheel::LastDay() const {
  constexpr int kDaysOfALeapYear = 366;
  return ReadNumber<int>(Keys::LastDay, 1, kDaysOfALeapYear).value_or(ActivityClock::NowTime().DayOfYear());
}

PrizeWheelType DPrizeWheel::WheelType() const {
  // Any text other than "Special" reads as the ordinary wheel.
  return Read<std::string>(Keys::WheelType) == "Special" ? PrizeWheelType::Special : PrizeWheelType::Normal;
}

void DPrizeWheel::SetWheelType(PrizeWheelType type) {
  Write<std::string>(Keys::WheelType, type == PrizeWheelType::Special ? "Special" : "Normal");
}

DWheelData DPrizeWheel::ReadWheel(std::string_view key) const {
  return JsonAs<DWheelData>(ReadObject(key)).value_or(DWheelData{});
}

void DPrizeWheel::WriteWheel(std::string_view key, const DWheelData& data) { WriteObject(key, Json(data)); }

std::optional<DPrizeData> DPrizeWheel::LoadPrize(std::string_view soleId) const {
  const std::string key = GetPrizeKey(soleId);
  const auto text = Read<std::string>(key);
  // An absent record leaves here, so that the warning below is kept for text that fails to parse.
  if (text.empty()) return std::nullopt;
  const auto json = ParseJson(text);
  auto data = json ? JsonAs<DPrizeData>(*json) : std::nullopt;
  if (!data) Logging::Warn("The prize wheel's record {} cannot be read and is left out", key);
  return data;
}

void DPrizeWheel::SavePrize(const DPrizeData& data) {
  Write<std::string>(GetPrizeKey(data.SoleId), JsonText(Json(data)));
}

void DPrizeWheel::Clear() {
  Delete(Keys::NormalWheel);
  Delete(Keys::SpecialWheel);
  // The cells' records are found through the id list, so they must go before the list itself is
  // deleted, or nothing would lead to them any more.
  for (const auto& id : NormalPrizeInfo()) Delete(GetPrizeKey(id));
  for (const auto key : {Keys::NormalPrizes, Keys::CanDrawCount, Keys::DrawCount, Keys::TodayFirstOpen, Keys::WheelType,
                         Keys::LightningInfo, Keys::LightningCount}) {
    Delete(key);
  }
  // The frame's commit writes the store.
}
