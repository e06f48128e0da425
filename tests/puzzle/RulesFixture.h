#pragma once

#include <gmock/gmock.h>

#include "economy/bag/BagManager.h"
#include "puzzle/play/GameManager.h"
#include "save/DPlayData.h"
#include "support/AnalyticsCapture.h"
#include "support/EventCapture.h"
#include "support/RemoteValues.h"

/// Plays normal levels without a window, making the calls that the level screen makes.
class RulesFixture : public testing::Test {
 protected:
  /// Starts up with the shipped tables and levels.
  static void StartUp(const std::string& language = "en");
  /// Starts up with this grid, by cell id, as each of the first 20 levels:
  ///
  ///       0 C    1 A    2 R    3 T        CART and ACT across; CAT and TAR down
  ///     100 A                103 A
  ///     200 T                203 R        ACT is on its own
  ///
  ///     400 A  401 C  402 T
  static void StartUpWithTestLevels();

  static GameManager& Game() { return GameManager::Instance(); }
  static IGameData& Level() { return *Game().CurGameData(); }
  static DPlayData& Record() { return DPlayData::Instance(); }
  static BagManager& Bag() { return BagManager::Instance(); }

  /// Leaves the level in play, if any, and enters the top one.
  static void Enter();
  static SpeltCheckResult Trace(const std::string& text);
  /// Reveals cells as a hint does.
  static void Reveal(const std::vector<int>& letterIds);
  /// Traces what is left of the level in play, and wins it.
  static void Finish();
  static void WinLevels(int count);
  static std::vector<int> Ids(const LetterList& cells);
};
