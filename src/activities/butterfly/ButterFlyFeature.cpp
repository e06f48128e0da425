// The butterflies of the levels, a feature without a schedule that FuncManager holds.
#include "activities/butterfly/ButterFlyManager.h"
#include "activities/core/ActivityFeature.h"

REGISTER_ACTIVITY(ButterFly, .Func = ActivityFeature::Make<ButterFlyManager>);
