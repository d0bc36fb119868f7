/*
 * Starts the behaviour loop on request and lets one pool, shared by all instances, watch for its
 * end. TriggerStart registers the object, and the pool's Compute calls come back to TriggerEnd.
 */
#include "game/agents/IATrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"
#include "game/agents/ICharacterHolder.h"
#include "game/services/MainCoroutine.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(IATrigger, IABase, t.Message("TriggerStart", &IATrigger::TriggerStart););

MainCoroutine* IATrigger::Pool() {
    if (!pool_) pool_ = MainCoroutine::CreateNewPool("IATrigger");
    return pool_.get();
}

void IATrigger::Start() {
    IABase::Start();
    Pool();
}

void IATrigger::TriggerStart() {
    StartRoutine(StartIA(this));
    Pool()->Register(this);
}

void IATrigger::TriggerEnd() {
    const auto* holder = GetComponent<ICharacterHolder>();
    // Before the loop has set started, the object stays in the pool and is checked again on the
    // next call.
    if ((holder && holder->HeldCharacterCount() > 0) || !started) return;
    abort = true;
    Pool()->Unregister(this);
}

} // namespace Marrowick::Wildmere
