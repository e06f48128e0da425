// The golden letters, which have no schedule: only their start-up is declared here.
#include "activities/core/ActivityFeature.h"
#include "activities/golden/GoldenLetterManager.h"

REGISTER_ACTIVITY(GoldenLetters, .Outside = {.InitSlot = 550, .Init = [] { GoldenLetterManager::Instance().Init(); }});
