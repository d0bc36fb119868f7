#pragma once
// IARandomAnimation: an idle animation of an animal. `delay` is its weight
// in the random choice; it lasts a random time in [timeMin, timeMax] when
// `useTimer`, else the length of the state it starts. A `special` one
// needs a free neighbour square of ground `nextTo` (water to drink).
#include "game/navigation/RuleGroundCapability.h"
#include "game/services/DataRecords.h"

namespace Marrowick::Wildmere {

struct IARandomAnimation : DataEnum_Animation_Delayed {
    float timeMin = 0.0f;
    float timeMax = 0.0f;
    bool useTimer = false;
    bool special = false;
    RuleGroundCapability nextTo = RuleGroundCapability::Water;
};

} // namespace Marrowick::Wildmere
