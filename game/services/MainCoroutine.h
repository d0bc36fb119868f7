#pragma once
// MainCoroutine: a routine pool. One scene component keeps a list of
// registered objects and, from a single routine, calls each one's Compute()
// once per frame. A pool runs only while it has entries.
//
// Usual use: keep the shared pool in a Ref; when it reads null (its scene
// object went with a scene change), CreateNewPool(name) makes a new one;
// then Register(o) / Unregister(o).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/services/IPooledCoroutine.h"

namespace Marrowick::Wildmere {

class MainCoroutine : public engine::Behaviour {
public:
    ~MainCoroutine() override;

    /// A new scene object "[POOL]_<name>" with a MainCoroutine, initialised
    /// with `scr` (may be null). The pool lives as long as that object.
    static MainCoroutine* CreateNewPool(const std::string& name, IPooledCoroutine* scr = nullptr);

    /// First call only: marks the pool initialised and registers `o`.
    void Init(IPooledCoroutine* o);
    /// Adds `o` unless null or present; starts the pass if it is not running.
    void Register(IPooledCoroutine* o);
    /// Removes `o`; an emptied pool stops its pass within two frames.
    void Unregister(IPooledCoroutine* o);
    void Abort();

    /// Takes `o` out of every pool (its destructor calls this).
    static void UnregisterEverywhere(IPooledCoroutine* o);

    std::vector<IPooledCoroutine*> instances;
    bool started = false;
    bool init = false;
    bool abort = false;

private:
    static engine::Routine Pass(MainCoroutine* self, std::uint64_t pass);
    void RequestStop();
    void ComputeEntry(IPooledCoroutine& entry);

    // Passes are numbered; only the pass started last runs while the pool
    // is started. `abort` is set by a stop request and cleared by the pass
    // that was running when it was made, as that pass ends.
    std::uint64_t passCount_ = 0;
    std::uint64_t currentPass_ = 0;
    std::uint64_t stopUpTo_ = 0;
};

} // namespace Marrowick::Wildmere
