/*
 * Judges from the player's ad clicks whether they look suspicious, and stores the verdict. ADClick
 * first raises the day's counters for the format and the vendor, which can give ClientWorst and a
 * ban, then adds to a saved pool of recent clicks and returns, whose rules can give ClientBad.
 * ADReturn adds to the pool alone. A new verdict is saved, logged and handed to
 * IVTPreventionManager. Init hands that manager the saved verdict again and is where ClientBad
 * expires; it leaves ClientWorst in place.
 */
#include "ads/ivt/IVTPreventionClient.h"

#include <map>
#include <ranges>

#include "ads/adapter/AdInfo.h"
#include "ads/ivt/IVTPreventionManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/Dates.h"
#include "platform/Text.h"
#include "save/DIVTPrevention.h"
#include "services/analytics/Logger.h"

using Analysis::Logger;

namespace IVTPreventionClient {
namespace {

/// The numbers are reported.
enum class IVTRules {
  FiveMinClickIvt = 1,
  FiveMinClickRepeatRate = 2,
  FiveMinTotalClick = 3,
  OneDayTotalClickType = 5,
  OneDayTotalClickNetwork = 6,
};

// An ad counts as repeated when it was clicked more often than this.
constexpr int preventionTimesMore = 1;
// Compared with "more than", so this one is met from the fourth click on the same ad.
constexpr int preventionTimesThree = 3;
constexpr int preventionTimesFive = 5;

DIVTPrevention& Saved() { return DIVTPrevention::Instance(); }
QvConfigManager& Config() { return QvConfigManager::Instance(); }

/// A recent click, or a return to the game after one.
struct IVTFiveMinAdData {
  // Unix milliseconds.
  int64_t AdRecordTime = 0;
  bool IsFastClick = false;
  bool IsClick = false;
  bool IsFastReturn = false;
  std::string Vendor;
  std::string RequestId;

  // BuildByString reads this text back, so both must change together. A fast click may read
  // "1700000000000_1_1_0_admob_r1".
  std::string GetSaveData() const {
    return fmt::format("{}_{:d}_{:d}_{:d}_{}_{}", AdRecordTime, IsFastClick, IsClick, IsFastReturn, Vendor, RequestId);
  }

  static std::optional<IVTFiveMinAdData> BuildByString(const std::string& text) {
    const auto fields = Text::Split(text, '_');
    // A text of another shape, or with a number that cannot be read, gives no entry, and
    // AddFiveMinClickCount then drops it from the pool.
    if (fields.size() != 6) return std::nullopt;
    const auto time = Text::ParseLong(fields[0]);
    const auto fastClick = Text::ParseInt(fields[1]), click = Text::ParseInt(fields[2]),
               fastReturn = Text::ParseInt(fields[3]);
    if (!time || !fastClick || !click || !fastReturn) return std::nullopt;
    return IVTFiveMinAdData{*time, fastClick == 1, click == 1, fastReturn == 1, fields[4], fields[5]};
  }
};

// Totals over the pool. Clicks form the base of the shares; returns count only when they were
// fast.
struct PoolCounts {
  int clicks = 0;
  int fastClicks = 0;
  int fastReturns = 0;
  std::map<std::string, int> clicksByRequest;

  void Add(const IVTFiveMinAdData& entry) {
    if (!entry.IsClick) {
      fastReturns += entry.IsFastReturn;
      return;
    }
    ++clicks;
    fastClicks += entry.IsFastClick;
    ++clicksByRequest[entry.RequestId];
  }

  int RequestsClickedMoreThan(int times) const {
    // Counts ads, not clicks. With three ads clicked 1, 2 and 4 times, more than 1 gives 2 and
    // more than 3 gives 1.
    return static_cast<int>(std::ranges::count_if(clicksByRequest, [&](const auto& ad) { return ad.second > times; }));
  }

  bool ShareOfClicksExceeds(int count, double rate) const {
    // Needs at least one click. ApplyFiveMinRules sees to that by returning early, provided the
    // configured minimum is not negative.
    return static_cast<float>(count) / static_cast<float>(clicks) > static_cast<float>(rate);
  }
};

// Saves the time along with the status, so each firing restarts the period after which ClientBad
// expires.
void SetIVTStatus(IVTStatus status, IVTRules rule) {
  Saved().SetClientIVTStatus(static_cast<int>(status));
  Logger::Log("ivt_trigger_rule", {{"rule_number", static_cast<int>(rule)}});
  Saved().SetLastPreventionTime(Clock::UnixMs());
  IVTPreventionManager::Instance().SetIVTByClient(status);
}

/// At most one rule fires.
void ApplyFiveMinRules(const PoolCounts& pool) {
  // The minimum must be exceeded: with 5, five clicks are not judged and six are.
  if (pool.clicks <= Config().GetPreventionFiveMinClick()) return;
  // The larger of the two counts decides. With 10 clicks, 4 fast clicks and 6 fast returns the
  // share is 0.6 and the type is "fast_return"; a tie is reported as "fast_click".
  if (pool.ShareOfClicksExceeds(std::max(pool.fastClicks, pool.fastReturns), Config().GetPreventionFastRate())) {
    Logger::Log("ivt_5min_click_ivt", {{"type", pool.fastClicks < pool.fastReturns ? "fast_return" : "fast_click"}});
    return SetIVTStatus(IVTStatus::ClientBad, IVTRules::FiveMinClickIvt);
  }
  // Repeated ads are measured against all clicks. Ads clicked 1, 2 and 4 times make 2 repeated ads
  // in 7 clicks, a share of about 0.29.
  if (pool.ShareOfClicksExceeds(pool.RequestsClickedMoreThan(preventionTimesMore),
                                Config().GetPreventionRepeatRate()) ||
      pool.RequestsClickedMoreThan(preventionTimesThree) >= Config().GetPreventionThreeTimes() ||
      pool.RequestsClickedMoreThan(preventionTimesFive) >= Config().GetPreventionFiveTimes()) {
    Logger::Log("ivt_5min_click_repeat_rate");
    return SetIVTStatus(IVTStatus::ClientBad, IVTRules::FiveMinClickRepeatRate);
  }
  if (pool.clicks >= Config().GetPreventionFiveTotalClick()) {
    Logger::Log("ivt_5min_total_click");
    SetIVTStatus(IVTStatus::ClientBad, IVTRules::FiveMinTotalClick);
  }
}

void AddFiveMinClickCount(const IVTFiveMinAdData& latest) {
  std::vector<std::string> pool;
  PoolCounts counts;
  const auto keep = [&](const IVTFiveMinAdData& entry) {
    pool.push_back(entry.GetSaveData());
    counts.Add(entry);
  };
  // The window ends at the newest entry, and an entry exactly at its start is kept.
  const int64_t oldestKept = latest.AdRecordTime - Config().GetPreventionFiveMinTime();
  for (const std::string& text : Saved().FiveMinAdPool()) {
    const auto entry = IVTFiveMinAdData::BuildByString(text);
    if (entry && entry->AdRecordTime >= oldestKept) keep(*entry);
  }
  keep(latest);
  // The pool is saved whether or not a rule fires, which also removes expired entries from
  // storage.
  Saved().SetFiveMinAdPool(pool);
  ApplyFiveMinRules(counts);
}

/// The day starts at the last clearing, not at midnight.
void ClearDayCountsWhenDue() {
  if (Clock::UnixMs() - Saved().LastADClickTime() <= Config().GetPreventionDayDuration()) return;
  Saved().ClearADTodayClickCounts();
  // Moved only when the counters are cleared, not at each click, so the period does not slide
  // along with activity.
  Saved().SetLastADClickTime(Clock::UnixMs());
}

void CountClickForTheDay(const std::string& adFormat, const std::string& vendor) {
  const auto count = [&](const std::string& counter, int ceiling, IVTRules rule) {
    if (Saved().AddADTodayClickCount(counter) < ceiling) return;
    Logger::Log("ivt_1day_total_click", {{"ad_type", adFormat}, {"ad_network", vendor}});
    SetIVTStatus(IVTStatus::ClientWorst, rule);
    IVTPreventionServer::BanUser();
  };
  // Both counters are raised even if the first reaches its ceiling, so one click can report both
  // rules.
  count(adFormat, Config().GetPreventionAdTypeClickCount(), IVTRules::OneDayTotalClickType);
  count(vendor, Config().GetPreventionVendorClickCount(), IVTRules::OneDayTotalClickNetwork);
}

bool IsIgnored(const IAdInfo& adInfo) {
  // Once the status is ClientWorst, further clicks and returns are no longer recorded.
  return adInfo.Vendor() == RoasAdVendorName::AppLovin || GetClientIVTState() == IVTStatus::ClientWorst;
}

void ExpireBadStatus() {
  const int64_t now = Clock::UnixMs();
  const int64_t end = Saved().LastPreventionTime() + Config().GetPreventionTimeDuration();
  // Exactly at the end the status still holds; it is lifted only after that.
  if (now > end) return Saved().SetClientIVTStatus(static_cast<int>(IVTStatus::NoPrevention));
  Logger::Log("ivt_left_time", {{"left_time", Text::RoundHalfEven(Dates::MilliSecondsHoursBetween(now, end), 2)}});
}

}  // namespace

void Init() {
  // Expiry comes first, so that the manager is given the status that still applies.
  if (GetClientIVTState() == IVTStatus::ClientBad) ExpireBadStatus();
  IVTPreventionManager::Instance().SetIVTByClient(GetClientIVTState());
  ClearDayCountsWhenDue();
}

IVTStatus GetClientIVTState() { return static_cast<IVTStatus>(Saved().ClientIVTStatus()); }

void ADClick(const IAdInfo& adInfo, const std::string& adFormat, int64_t duration) {
  if (IsIgnored(adInfo)) return;
  ClearDayCountsWhenDue();
  CountClickForTheDay(adFormat, adInfo.Vendor());
  // The day's counters may just have set ClientWorst. Going on could let a pool rule replace it
  // with the milder ClientBad.
  if (GetClientIVTState() == IVTStatus::ClientWorst) return;
  AddFiveMinClickCount({.AdRecordTime = Clock::UnixMs(),
                        .IsFastClick = duration < Config().GetPreventionFastClickDurantion(),
                        .IsClick = true,
                        .Vendor = adInfo.Vendor(),
                        .RequestId = adInfo.RequestId()});
}

// A return can fire a rule too: it adds no click, but a fast one raises the share of fast returns
// among the clicks already in the pool.
void ADReturn(const IAdInfo& adInfo, int64_t duration) {
  if (IsIgnored(adInfo)) return;
  AddFiveMinClickCount({.AdRecordTime = Clock::UnixMs(),
                        .IsFastReturn = duration < Config().GetPreventionFastReturnDurantion(),
                        .Vendor = adInfo.Vendor(),
                        .RequestId = adInfo.RequestId()});
}

}  // namespace IVTPreventionClient
