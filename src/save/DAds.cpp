/*
 * Counts ad events and keeps recent eCPM values in the store. No step resets a day's count: it
 * holds only while the last time falls on today, which both Today and SetToday check. Record goes
 * through Assign, so the cached mean changes with the stored list.
 */
#include "save/DAds.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

#include "core/Dates.h"
#include "core/Tools.h"

namespace {

constexpr const char* kModule = "dads";

float Mean(const std::vector<float>& values) {
  return static_cast<float>(std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size()));
}

}  // namespace

AdCounter::AdCounter(std::string_view format, std::string_view step)
    : SaveRecord(kModule),
      lastTimeKey_(fmt::format("{}_last_{}_time", format, step)),
      todayKey_(fmt::format("{}_today_{}_times", format, step)),
      totalKey_(fmt::format("{}_total_{}_times", format, step)) {}

void AdCounter::Increment() {
  SetToday(Today() + 1);
  SetTotal(Total() + 1);
}

int AdCounter::Today() const { return Dates::IsToday(LastTime()) ? Read<int>(todayKey_) : 0; }

void AdCounter::SetToday(int count) {
  // LastTime is read before the next line moves it to now; the other way round, SetToday(5) on a
  // new day would store 5 instead of 1.
  Write<int>(todayKey_, Dates::IsToday(LastTime()) ? count : 1);
  SetLastTime(static_cast<int>(Tools::GetCurrentTimeUnix()));
}

EcpmHistory::EcpmHistory(std::string key) : SaveRecord(kModule), key_(std::move(key)) {}

void EcpmHistory::Record(float ecpm) {
  auto values = Values();
  values.push_back(ecpm);
  if (values.size() > EcpmHistoryMaxLen) values.erase(values.begin());
  Assign(values);
}

float EcpmHistory::Average() {
  if (average_ >= 0) return average_;
  if (const auto values = Values(); !values.empty()) average_ = Mean(values);
  return average_;
}

std::vector<float> EcpmHistory::Recent(int count) const {
  const auto values = Values();
  // With 1, 2, 3 stored, a count of 2 gives 3, 2; a negative count gives an empty list.
  return {values.rbegin(), values.rbegin() + std::clamp(count, 0, static_cast<int>(values.size()))};
}

void EcpmHistory::Assign(const std::vector<float>& values) {
  Write<std::vector<float>>(key_, values);
  average_ = values.empty() ? -1 : Mean(values);
}
