#pragma once
// CoroutineHolder: a scene object that survives scene changes and runs
// routines for objects that need a runner outside their own lifetime (the
// shared touch manager's dispatcher). Routines it holds stop with it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace Marrowick::Tools {

class CoroutineHolder final : public engine::Behaviour {
public:
    /// The holder, or null before Ensure made one / once it is destroyed.
    static CoroutineHolder* instance() { return _instance.get(); }
    /// The holder, made on first use: a root object "[SINGLETON]CoroutineHolder"
    /// kept across scene changes.
    static CoroutineHolder& Ensure();
    /// Starts `routine` on the holder.
    engine::RoutineHandle HoldCoroutine(engine::Routine routine);

private:
    static inline engine::Ref<CoroutineHolder> _instance;
};

} // namespace Marrowick::Tools
