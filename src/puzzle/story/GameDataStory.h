#pragma once

#include "puzzle/model/GameDataModeBase.h"
#include "puzzle/story/StoryPuzzleManager.h"

/// The data of a story level, whose progress the story mode keeps under the level's number.
class GameDataStory final : public GameDataModeBase<StoryPuzzleManager> {};
