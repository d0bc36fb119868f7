/*
 * Each trigger derives the next position from the stored one with CyclingSteps and has the
 * subclass show it, so both step methods can be mixed on one object.
 */
#include "game/construction/ICyclingInterraction.h"

#include "engine/reflect/Registrar.h"
#include "game/construction/CyclingSteps.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(ICyclingInterraction, engine::Behaviour, t.Message("GoNext", &ICyclingInterraction::GoNext);
                     t.Message("GoNextPingPong", &ICyclingInterraction::GoNextPingPong););

void ICyclingInterraction::Start() {
    // Runs first because PlayIt depends on what it readies.
    Prepare();
    _currentId = 0;
    PlayIt();
}

void ICyclingInterraction::GoNext() {
    _currentId = CyclingSteps::Next(_currentId, _limitMax);
    PlayIt();
}

void ICyclingInterraction::GoNextPingPong() {
    _currentId = CyclingSteps::NextPingPong(_currentId, _goWay, _limitMax);
    PlayIt();
}

} // namespace Marrowick::Wildmere
