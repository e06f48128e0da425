#pragma once

#include <algorithm>
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/tables/Hint.h"
#include "core/Singleton.h"
#include "platform/Crypto.h"
#include "platform/Fields.h"
#include "save/CheckedNumber.h"
#include "save/SaveRecord.h"

struct DataWheel_Normal;

/// Which of the two prize wheels a cell or the day's current wheel is. Stored by member name.
enum class PrizeWheelType { Normal = 0, Special = 1 };
/// What one draw came to.
enum class PrizeType { None = 0, Lightning = 1, Special = 2, Item = 3 };
/// The event-centre keys of both prize wheels.
enum class PrizeWheelEvent { Reset = 0, AutoShow = 1, Draw = 2 };
/// How a won item is presented.
enum class RewardItemType { Gift = 0, Coin = 1, Other = 2 };
/// What paid for a spin; sent lower-cased.
enum class WheelDrawType { Free = 0, Ad = 1, IAP = 2 };
std::string WheelDrawTypeName(WheelDrawType type);

/// Where a wheel came to rest, in degrees.
struct DWheelData {
  float Angle = 0;
  FIELDS(DWheelData, Angle)
};

/// One cell of the day's ordinary wheel: how often it was drawn and struck today.
struct DPrizeData {
  std::string SoleId;
  int ConfigId = 0;
  int Level = 0;
  int HitNum = 0;
  bool IsNormal = true;
  FIELDS(DPrizeData, SoleId, ConfigId, Level, HitNum, IsNormal)

  /// A fresh record with a new id.
  static DPrizeData Create(int configId);
};

/// One upgrade stage of a cell: the prize it shows and its weights.
struct PrizeStage {
  int PrizeId = 0;
  int DrawWeight = 0;
  int HitWeight = 0;
};

/// The prize that a cell shows now, and how many items it grants.
class PrizeItem {
 public:
  static constexpr int SpecialItemId = 30201;
  static constexpr int LightningItemId = 30202;
  static constexpr int GiftBoxItemId = 30203;

  /// A cell of the paid wheel: a fixed stage and count.
  void Init(PrizeStage stage, int count);
  /// A cell of the ordinary wheel, from its record; nothing is saved.
  void Init(const DPrizeData& record);
  void InitConfig();
  void Refresh(bool save);
  void BeDraw();
  void BeHit();
  int CountFunc() const;
  void Save() const;
  /// A deep copy shares the record; a shallow one holds only the stage and the count.
  PrizeItem Copy(bool deep) const;

  const DataWheel_Normal* config = nullptr;
  std::vector<PrizeStage> levelStages, hitStages;
  std::optional<DPrizeData> data;
  PrizeStage stage;
  int count = 0;

 private:
  void LogEvent(std::string_view name) const;
};

/// Look-ups of a prize in the tables.
namespace PrizeItemExtension {
/// 0 when the prize has no row.
int GetItemId(const PrizeItem& item);
std::string GetIcon(const PrizeItem& item);
std::string GetRewardIcon(const PrizeItem& item);
std::string GetNormalBg(const PrizeItem& item);
}  // namespace PrizeItemExtension

namespace PrizeItemTool {
void Log(std::string_view message);
}

/// One cell on a wheel.
struct WheelGrid {
  int Id = 0;
  float Angle = 0;
  PrizeItem Prize;
  PrizeWheelType Type = PrizeWheelType::Normal;
};

namespace WheelUtils {
/// An index drawn by weight, skipping `ignore`; the last index when nothing qualifies (-1 for no weights).
int RandomWeight(const std::vector<int>& weights, const std::vector<int>& ignore = {});
/// At most `n` of `items`, in random order.
template <class T>
std::vector<T> RandomList(std::vector<T> items, int n);
std::vector<PrizeStage> ParseLevelData(const std::vector<std::string>& entries);
/// Entries that cannot be read are logged and left out.
std::vector<std::pair<int, std::string>> ParseIconRange(const std::vector<std::string>& entries);
/// The item itself, or what its gift opens to.
std::vector<Hint> GetItems(int itemId, int count);
std::vector<Hint> OpenGift(int giftId);
}  // namespace WheelUtils

/// The prize wheel's day in the stored settings; nothing is kept in memory.
class DPrizeWheel : public Singleton<DPrizeWheel>, SaveRecord {
 public:
  struct Keys {
    static constexpr std::string_view LastDay = "last_day", TotalDrawTimes = "total_draw_times",
                                      TotalBuyTimes = "total_buy_times",
                                      FirstDrawSpecialTimes = "first_draw_special_times", NormalWheel = "normal_wheel",
                                      SpecialWheel = "special_wheel", NormalPrizes = "normal_prizes",
                                      CanDrawCount = "can_draw_count", DrawCount = "draw_count",
                                      LightningCount = "lightning_count", TodayFirstOpen = "today_first_open",
                                      WheelType = "wheel_type", LightningInfo = "lightning_info";
  };

  DPrizeWheel() : SaveRecord("prize_wheel") {}

  /// Today's day of the year when absent.
  int LastDay() const;
  void SetLastDay(int day) { Write<int>(Keys::LastDay, day); }
  bool HasLastDay() const { return Has(Keys::LastDay); }
  STORED_NUMBER(int, TotalDrawTimes, Keys::TotalDrawTimes, 0, CheckedNumber::kMostCount);
  STORED_NUMBER(int, TotalBuyTimes, Keys::TotalBuyTimes, 0, CheckedNumber::kMostCount);
  STORED_NUMBER(int, FirstDrawSpecialTimes, Keys::FirstDrawSpecialTimes, 0, CheckedNumber::kMostCount);
  STORED_VALUE(std::vector<std::string>, NormalPrizeInfo, Keys::NormalPrizes);
  STORED_NUMBER(int, CanDrawCount, Keys::CanDrawCount, 0, INT_MAX, INT_MAX);
  STORED_NUMBER(int, DrawCount, Keys::DrawCount, 0, CheckedNumber::kMostCount);
  STORED_NUMBER(int, LightningCount, Keys::LightningCount, 0, CheckedNumber::kMostCount);
  STORED_VALUE(bool, TodayFirstOpen, Keys::TodayFirstOpen, true);
  STORED_VALUE(std::vector<int>, LightningInfo, Keys::LightningInfo);
  PrizeWheelType WheelType() const;
  void SetWheelType(PrizeWheelType type);
  DWheelData NormalWheelData() const { return ReadWheel(Keys::NormalWheel); }
  void SetNormalWheelData(const DWheelData& data) { WriteWheel(Keys::NormalWheel, data); }
  DWheelData SpecialWheelData() const { return ReadWheel(Keys::SpecialWheel); }
  void SetSpecialWheelData(const DWheelData& data) { WriteWheel(Keys::SpecialWheel, data); }
  bool HasNormalKey() const { return Has(Keys::NormalPrizes); }
  bool HasLightningInfoKey() const { return Has(Keys::LightningInfo); }

  static std::string GetPrizeKey(std::string_view soleId) { return "prize_" + std::string(soleId); }
  /// Nothing when absent, empty or unreadable (logged).
  std::optional<DPrizeData> LoadPrize(std::string_view soleId) const;
  void SavePrize(const DPrizeData& data);
  /// The daily reset: the day's keys go, the lifetime counters and "last_day" stay.
  void Clear();

 private:
  DWheelData ReadWheel(std::string_view key) const;
  void WriteWheel(std::string_view key, const DWheelData& data);
};

template <class T>
std::vector<T> WheelUtils::RandomList(std::vector<T> items, int n) {
  std::vector<std::pair<std::string, T>> keyed;
  keyed.reserve(items.size());
  for (auto& item : items) keyed.emplace_back(platform::Crypto::NewGuid(), std::move(item));
  std::ranges::sort(keyed, {}, &std::pair<std::string, T>::first);
  std::vector<T> result;
  for (int i = 0; i < std::min<int>(n, static_cast<int>(keyed.size())); ++i)
    result.push_back(std::move(keyed[i].second));
  return result;
}
