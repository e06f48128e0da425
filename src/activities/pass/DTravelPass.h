#pragma once

#include <string>
#include <vector>

#include "core/Singleton.h"
#include "save/SaveRecord.h"

/// What the pass's screens remember between visits: which guides have shown, and how far the reveal of reached
/// stages has got. Under "travel_pass__KEY" in the stored settings.
class DTravelPass : public Singleton<DTravelPass>, SaveRecord {
 public:
  struct Keys {
    static constexpr std::string_view ModuleKey = "travel_pass";
    static constexpr std::string_view PurchaseDates = "purchase_dates";
    static constexpr std::string_view EntryForceGuide = "entry_force_guide";
    static constexpr std::string_view ExplainGuide = "explain_guide";
    static constexpr std::string_view LastSlideIdx = "last_slide_idx";
    static constexpr std::string_view LastGetLockStageIdx = "last_get_lock_stage_idx";
    static constexpr std::string_view LastGetLockShowedStageIdx = "last_get_lock_showed_stage_idx";
    static constexpr std::string_view LastStageAnimShowed = "last_stage_anim_showed";
  };

  DTravelPass() : SaveRecord(std::string(Keys::ModuleKey)) {}

  /// Read by the level-win report only (its count).
  std::vector<std::string> PurchaseDates() const;
  bool CanShowEntryForceGuide() const { return Read<int>(Keys::EntryForceGuide, 1) == 1; }
  void SetCanShowEntryForceGuide(bool show) { Write<int>(Keys::EntryForceGuide, show ? 1 : 0); }
  bool ShowExplainGuide() const { return Read<int>(Keys::ExplainGuide, 1) == 1; }
  void SetShowExplainGuide(bool show) { Write<int>(Keys::ExplainGuide, show ? 1 : 0); }
  int LastSlideIdx() const { return StageIndex(Keys::LastSlideIdx, 0); }
  void SetLastSlideIdx(int idx) { Write<int>(Keys::LastSlideIdx, idx); }
  int LastGetLockStageIdx() const { return StageIndex(Keys::LastGetLockStageIdx, 0); }
  void SetLastGetLockStageIdx(int idx) { Write<int>(Keys::LastGetLockStageIdx, idx); }
  /// Until first written, the stage index last taken.
  int LastGetLockShowedStageIdx() const { return StageIndex(Keys::LastGetLockShowedStageIdx, LastGetLockStageIdx()); }
  void SetLastGetLockShowedStageIdx(int idx) { Write<int>(Keys::LastGetLockShowedStageIdx, idx); }
  bool LastStageAnimShowed() const { return Read<int>(Keys::LastStageAnimShowed, 0) == 1; }
  void SetLastStageAnimShowed(bool shown) { Write<int>(Keys::LastStageAnimShowed, shown ? 1 : 0); }

 private:
  /// No ladder has more stages.
  static constexpr int kMostStages = 1000;
  /// A stored stage index; one out of range is logged once and reads as `absent`.
  int StageIndex(std::string_view key, int absent) const;
};
