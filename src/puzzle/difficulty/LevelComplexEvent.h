#pragma once

/// Dynamic difficulty's events on the bus.
enum class LevelComplexEvent { OnQvFetched };
