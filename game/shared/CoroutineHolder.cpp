/*
 * Creates one persistent runner on demand and starts other objects' routines on it, with the
 * static _instance as the shared access point.
 */
#include "game/shared/CoroutineHolder.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick {

WM_REFLECT_COMPONENT(Tools::CoroutineHolder, engine::Behaviour);

namespace Tools {

CoroutineHolder& CoroutineHolder::Ensure() {
    // The reference reads null after the holder is destroyed, so the next call builds a new one.
    if (CoroutineHolder* live = instance()) return *live;
    engine::SceneObject* holder = engine::SceneObject::Create("[SINGLETON]CoroutineHolder");
    engine::SceneManager::DontDestroyOnLoad(holder);
    CoroutineHolder* made = holder->AddComponent<CoroutineHolder>();
    _instance = made;
    return *made;
}

engine::RoutineHandle CoroutineHolder::HoldCoroutine(engine::Routine routine) { return StartRoutine(std::move(routine)); }

} // namespace Tools
} // namespace Marrowick
