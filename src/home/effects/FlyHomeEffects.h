#pragma once

#include "ui/effects/FlyHomeEffect.h"

class HomeEffectManager;

/// Adds the crown's flight and those of the activities' scores.
void AddFlyHomeEffects(HomeEffectManager& manager);
