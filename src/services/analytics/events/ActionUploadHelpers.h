#pragma once

// The events with numbered parameters ("v1", "s1"): of sessions, of normal levels and of item changes.

#include "core/Singleton.h"

enum class ItemNumChangeReason;

/// Measures a stretch of time without its pauses, in Unix seconds by the device's clock.
struct ActiveTime {
  void Start() { *this = {.startTime = Clock::UnixSeconds()}; }
  void Pause() { lastPauseTime = Clock::UnixSeconds(); }
  /// Ends the pending pause, if there is one.
  void Resume();
  int64_t Elapsed() const { return Clock::UnixSeconds() - startTime - pauseTime; }

  int64_t startTime = 0;
  /// The seconds of the pauses that have ended.
  int64_t pauseTime = 0;
  /// When the pending pause began; 0 without one.
  int64_t lastPauseTime = 0;
};

/// One "open" event for each start and one "close" event for each session. A session that is killed in the background
/// is reported at the next start.
class AppActionUploadHelper {
 public:
  /// Follows the app's pauses from now on.
  static void Init();
  /// Reports the previous session if it never was, and begins this one.
  static void OnAppStart();
  static void Upload_Open();
  static void Upload_Close();

  static void OnAppPause();
  static void OnAppResume();

 private:
  static void RecordCloseData();
  static void TryUploadLastClose();

  static inline ActiveTime session_;
  static inline int appStartLevel_ = 0;
};

/// "level_begin" and "level_pass" of the normal levels, and a level's play time without pauses.
class GameActionUploadHelper {
 public:
  /// Follows the app's pauses from now on.
  static void Init();
  static void OnLevelEnter();
  static void Upload_Level_Begin();
  /// Saves the time that the level took.
  static void OnLevelCompleted();
  static void Upload_Level_Pass();

  static void OnAppPause() { levelTime_.Pause(); }
  static void OnAppResume() { levelTime_.Resume(); }

 private:
  static inline ActiveTime levelTime_;
  static inline int curLevel_ = 0;
  /// The level's difficulty at entry.
  static inline int curLevelComplex_ = 0;
};

/// "item_got" and "item_use" for coins and bought hints, and "crown_count" for crowns.
class ItemActionUploadHelper {
 public:
  /// Other items, and changes that are neither a grant nor a spend, are not reported.
  static void ReportItemChange(int itemId, int amount, ItemNumChangeReason reason, std::string_view source);
};
