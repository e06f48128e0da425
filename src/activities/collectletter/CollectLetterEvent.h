#pragma once

/// The collect-letters activity's events on the bus.
enum class CollectLetterEvent {
  OnQvFetched,
  OnInit,
  OnWordCompleted,
  OnLevelComplete,
  OnLanguageChange,
  OnHomeUIShow,
  OnDataReset,
  OnLastComplete,
  OnColseUI,
};
