#include "game/services/MainCoroutine.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Waits.h"

namespace Marrowick::Wildmere {
namespace {
// Every live pool, so a vanishing pooled object can leave them all.
std::vector<MainCoroutine*>& LivePools() {
    static std::vector<MainCoroutine*> pools;
    return pools;
}
} // namespace

IPooledCoroutine::~IPooledCoroutine() { MainCoroutine::UnregisterEverywhere(this); }

MainCoroutine::~MainCoroutine() {
    auto& pools = LivePools();
    pools.erase(std::remove(pools.begin(), pools.end(), this), pools.end());
}

MainCoroutine* MainCoroutine::CreateNewPool(const std::string& name, IPooledCoroutine* scr) {
    auto* pool = engine::SceneObject::Create("[POOL]_" + name)->AddComponent<MainCoroutine>();
    LivePools().push_back(pool);
    pool->Init(scr);
    return pool;
}

void MainCoroutine::Init(IPooledCoroutine* o) {
    if (init) return;
    init = true;
    Register(o);
}

void MainCoroutine::Register(IPooledCoroutine* o) {
    if (o && std::find(instances.begin(), instances.end(), o) == instances.end()) instances.push_back(o);
    if (!started && !instances.empty()) StartRoutine(Pass(this, ++passCount_));
}

void MainCoroutine::Unregister(IPooledCoroutine* o) {
    instances.erase(std::remove(instances.begin(), instances.end(), o), instances.end());
    if (instances.empty()) RequestStop();
}

void MainCoroutine::Abort() { RequestStop(); }

void MainCoroutine::RequestStop() {
    if (started) {
        abort = true;
        stopUpTo_ = currentPass_;
    }
    started = false;
}

void MainCoroutine::UnregisterEverywhere(IPooledCoroutine* o) {
    for (MainCoroutine* pool : LivePools()) {
        if (std::find(pool->instances.begin(), pool->instances.end(), o) != pool->instances.end()) pool->Unregister(o);
    }
}

void MainCoroutine::ComputeEntry(IPooledCoroutine& entry) {
    try {
        entry.Compute();
    } catch (const std::exception& e) {
        const std::string message = e.what();
        if (message.empty()) return;
        engine::Log::Error(message);
        engine::Log::Error(std::string("at ") + typeid(entry).name() + "::Compute()");
        engine::Log::Error(std::string("data: ") + typeid(e).name());
    }
}

engine::Routine MainCoroutine::Pass(MainCoroutine* self, std::uint64_t pass) {
    if (self->started) co_return;
    self->started = true;
    self->currentPass_ = pass;
    co_await engine::NextFrame{};
    // Only the pool's running pass computes: a pass stopped by emptying, or
    // replaced by a refill, ends at its next frame without calling anyone,
    // so each entry is computed once a frame however often the pool refills.
    while (self->started && self->currentPass_ == pass) {
        // The list is re-read each time: entries may leave during the pass.
        for (std::size_t i = 0; i < self->instances.size(); ++i) self->ComputeEntry(*self->instances[i]);
        co_await engine::NextFrame{};
    }
    if (pass == self->stopUpTo_) self->abort = false;
}

} // namespace Marrowick::Wildmere
