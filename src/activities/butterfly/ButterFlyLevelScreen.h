#pragma once

#include "activities/core/LevelScreenHooks.h"

class UIButterFlyBox;
namespace engine {
class Node;
}

/// What the butterflies add to the level screen: the layer above the grid where they fly once they leave their cells,
/// and their gift box beside the wheel.
namespace ButterFlyLevelScreen {

LevelScreenHooks Hooks();
/// Null without a screen.
engine::Node* Layer(MainPlayGround* screen);
UIButterFlyBox* Box(MainPlayGround* screen);

}  // namespace ButterFlyLevelScreen
