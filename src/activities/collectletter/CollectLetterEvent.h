#pragma once

#include <string>

/// The collect-letters activity's events on the bus.
enum class CollectLetterEvent {
  OnQvFetched,
  OnInit,
  /// Param1: a CollectLetterArgs.
  OnWordCompleted,
  OnLevelComplete,
  OnLanguageChange,
  OnHomeUIShow,
  OnDataReset,
  OnLastComplete,
  OnColseUI,
};

/// A word that the puzzle judged: `type` is its SpeltCheckResult (None 0, KeyWord 1, ExtraWord 2, WrongWord 3).
struct CollectLetterArgs {
  int type = 0;
  std::string word;
};

namespace CollectLetterTool {
/// Debug builds only, with the activity's prefix.
void Log(const std::string& message);
}  // namespace CollectLetterTool
