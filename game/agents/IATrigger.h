#pragma once
// IATrigger: an animal behaviour (IABase) for a vehicle or building that
// moves only while it carries someone. Entering play mode does not start
// it; TriggerStart does (the scene binds it, for example to a character
// getting in). Every frame the shared "IATrigger" pool checks it: once the
// ICharacterHolder on its object holds nobody (or there is none), the loop
// is told to stop and finishes as on leaving play mode.
#include "engine/core/Ref.h"
#include "game/agents/IABase.h"
#include "game/services/IPooledCoroutine.h"

namespace Marrowick::Wildmere {

class MainCoroutine;

class IATrigger : public IABase, public IPooledCoroutine {
public:
    /// Nothing: play mode alone does not start the loop.
    void EnableStart() override {}
    /// Starts the loop and joins the pool.
    void TriggerStart();
    /// Called by the pool every frame: TriggerEnd().
    void Compute() override { TriggerEnd(); }
    /// Stops the loop and leaves the pool once the holder is empty or gone;
    /// nothing while it holds someone or while the loop is not running.
    void TriggerEnd();

protected:
    void Start() override;

private:
    static MainCoroutine* Pool();

    static inline engine::Ref<MainCoroutine> pool_;
};

} // namespace Marrowick::Wildmere
