/*
 * Tracks the first login of each day by comparing stored times with the calendar, plus a flag that
 * lives only as long as the process.
 */
#include "save/DUser.h"

#include "config/topics/QvConfigManager.h"
#include "core/Dates.h"
#include "core/Tools.h"

namespace {

constexpr std::string_view kTodayLoginCount = "TodayLoginCount";

}  // namespace

void DUser::CheckTodayFirstLoginStatus() {
  if (Dates::DaysSince(TodayFirstLogin()) < 1) return;
  // Storing the new time makes the date test in IsTodayFirstLogin fail at once, so this flag keeps
  // it true for the rest of the run.
  todayFirstLogin_ = true;
  SetTodayFirstLogin(static_cast<int>(Tools::GetCurrentTimeUnix()));
}

bool DUser::IsTodayFirstLogin() const { return todayFirstLogin_ || Dates::DaysSince(TodayFirstLogin()) > 0; }

int DUser::TodayLoginCount() {
  if (IsTodayFirstLogin()) SetTodayLoginCount(1);
  return Read<int>(kTodayLoginCount);
}

void DUser::SetTodayLoginCount(int count) { Write<int>(kTodayLoginCount, count); }

bool DUser::FirstLoginAfterInstall() const { return IsTodayFirstLogin() && Dates::IsToday(FirstLoginTime()); }

int DUser::FirstLoginDays() const { return FirstLoginTime() < 1 ? 1 : Dates::DaysSince(FirstLoginTime()) + 1; }

int DUser::DefaultVibration() { return QvConfigManager::Instance().VibrationDefaultOpen() ? 1 : 0; }
