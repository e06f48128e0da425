/*
 * Implements the progress rules that go beyond plain stored values: guide completion, per-level
 * marks, counters tied to a date, and the grading object.
 */
#include "save/ModeRecords.h"

#include "config/RemoteConfigManager.h"
#include "core/Dates.h"
#include "core/Prelude.h"
#include "platform/Json.h"

namespace {

constexpr std::string_view kUserGrade = "user_grade";

std::string UnlockedKey(int level) { return "ColorLevelUnlocked_" + std::to_string(level); }

}  // namespace

bool DColorGuide::ColorGuideModule2() const {
  return GetColorGuideModule2o1() || (RemoteConfigManager::Instance().ColorGuideCGSwitch() && ColorCGGuide1o1());
}

void DColorGuide::ForceCompleteGuide() {
  // Module 2's own step stays unmarked, so afterwards ColorGuideModule2 depends on the remote
  // switch, its CG step being marked here.
  SetColorGuideModule1o1();
  SetColorGuideModule1o2();
  SetColorCGGuide1o1();
  SetColorStartCGGuide();
  SetColorCollectViewGuide();
  SetClassicGuideModule1o2();
  SetClassicGuideModule1o1();
  SetColorGuideModule3();
}

// The level number itself is the key, and -1 stands for an absent entry.
bool DColorByWord::IsEnteredCurLevel(int level) const { return Read<int>(std::to_string(level), -1) != -1; }

void DColorByWord::SetEnteredCurLevel(int level) { Write<int>(std::to_string(level), level); }

bool DColorByWord::CurLevelIsUnlocked(int level) const { return Read<bool>(UnlockedKey(level)); }

void DColorByWord::SetLevelUnlcoked(int level) { Write<bool>(UnlockedKey(level), true); }

bool DDaily::IsRecordForToday() const { return Date() == Dates::ShortDateString(); }

void DDaily::Reset() {
  SetDate(Dates::ShortDateString());
  Delete(kWheelRewardAdPlayCount);
  Delete(kContinueReportCount);
}

bool DDaily::ResetIfDateChanged() {
  if (IsRecordForToday()) return false;
  Reset();
  return true;
}

// Counts left from another day read as 0 without being erased; the next increment does that.
int DDaily::GetCount(std::string_view key) const { return IsRecordForToday() ? Read<int>(key) : 0; }

int DDaily::IncrementCount(std::string_view key) {
  // Reset drops only the two named counters, so the given key is deleted as well. The first
  // increment of a new day thus returns 1.
  if (ResetIfDateChanged()) Delete(key);
  return Increment(key);
}

Json DGrading::UserGrade() const { return ReadObject(kUserGrade); }

void DGrading::SetUserGrade(const Json& grade) { WriteObject(kUserGrade, grade); }
