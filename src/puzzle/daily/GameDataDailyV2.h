#pragma once

#include "puzzle/daily/DailyPuzzleManager.h"
#include "puzzle/model/GameDataModeBase.h"

/// The data of a daily level, whose progress the daily puzzle keeps for each level apart, and keeps after the win.
class GameDataDailyV2 final : public GameDataModeBase<DailyPuzzleManager> {};
