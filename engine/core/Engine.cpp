#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <exception>
#include <string>

#include "engine/core/LiveSnapshot.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;

// A failing callback must not take the frame down with it: it is logged and
// the frame goes on with the next component.
template <class F> void Guarded(const Object& where, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Exception in " + where.name() + ": " + e.what());
    }
}

constexpr Behaviour::Phase kPhases[] = {Behaviour::kFixedUpdatePhase, Behaviour::kUpdatePhase,
                                        Behaviour::kLateUpdatePhase};
} // namespace

Engine::Engine() {
    assert(!gCurrent && "only one Engine may exist at a time");
    gCurrent = this;
    scenes_ = std::make_unique<SceneManager>();
    routines_.setErrorHandler([](const std::string& message) { Log::Error("Exception in routine: " + message); });
}

Engine::~Engine() {
    routines_.StopEverything();
    scenes_->UnloadAll();
    scenes_.reset();
    systems_.clear();
    gCurrent = nullptr;
}

Engine& Engine::current() {
    assert(gCurrent && "no Engine exists");
    return *gCurrent;
}

bool Engine::exists() { return gCurrent != nullptr; }

void Engine::Step(double frameSeconds) {
    time_.BeginFrame(frameSeconds);
    routines_.BeginFrame(time_.frameCount, time_.time);
    ForEachSystem([](EngineSystem& s) { s.PollInput(); });
    RunStarts();

    // Fixed steps catch up with scaled time; a paused game takes none.
    fixedAccumulator_ += time_.deltaTime;
    const double step = time_.fixedDeltaTime;
    while (step > 0.0 && fixedAccumulator_ + 1e-9 >= step) {
        fixedAccumulator_ -= step;
        time_.fixedTime += step;
        time_.inFixedStep = true;
        RunPhase(Behaviour::kFixedUpdatePhase);
        ForEachSystem([step](EngineSystem& s) { s.FixedStep(step); });
        routines_.RunFixedStep();
        time_.inFixedStep = false;
    }

    RunPhase(Behaviour::kUpdatePhase);
    routines_.RunAfterUpdate();
    RunPhase(Behaviour::kLateUpdatePhase);
    ForEachSystem([](EngineSystem& s) { s.Render(); });
    routines_.RunEndOfFrame();

    ProcessDestroys();
    if (scenes_->changePending()) {
        scenes_->ApplyPendingChange();
        time_.levelLoadTime = time_.time;
    }
    routines_.CollectFinished();
    CompactPhases();
    ForEachSystem([](EngineSystem& s) { s.EndFrame(); });
}

// By index: a system may be added while the systems are being called.
template <class F> void Engine::ForEachSystem(F&& call) {
    for (std::size_t i = 0; i < systems_.size(); ++i) call(*systems_[i].second);
}

void Engine::QueueDestroy(Object* object) { pendingDestroy_.emplace_back(object); }

void Engine::ProcessDestroys() {
    // Destroying may queue more (OnDestroy destroying others): drain fully.
    while (!pendingDestroy_.empty()) {
        const LiveSnapshot<Object> batch(pendingDestroy_);
        pendingDestroy_.clear();
        batch.ForEach([](Object& object) { object.DestroyNow(); });
    }
}

void Engine::RegisterBehaviour(Behaviour& b) {
    for (Behaviour::Phase phase : kPhases) {
        b.slots_[phase] = static_cast<int>(phases_[phase].size());
        phases_[phase].push_back({&b, false});
    }
}

void Engine::UnregisterBehaviour(Behaviour& b) {
    for (Behaviour::Phase phase : kPhases) {
        int slot = b.slots_[phase];
        if (slot < 0) continue;
        phases_[phase][static_cast<std::size_t>(slot)] = {nullptr, false};
        phaseHoles_[phase] = true;
        b.slots_[phase] = -1;
    }
}

void Engine::RefreshRunnable(Behaviour& b) {
    const bool active = b.live_ && b.started_ && !b.destroying();
    for (Behaviour::Phase phase : kPhases) {
        const int slot = b.slots_[phase];
        if (slot >= 0) phases_[phase][static_cast<std::size_t>(slot)].runnable = active && (b.phases_ & (1u << phase));
    }
}

void Engine::RequestStart(Behaviour& b) {
    if (b.pendingStart_ || b.started_) return;
    b.pendingStart_ = true;
    pendingStart_.emplace_back(&b);
}

void Engine::SendApplicationPause() {
    for (Behaviour* b : SceneObject::FindObjectsOfType<Behaviour>()) {
        if (b->isActiveAndEnabled()) Guarded(*b, [b] { b->OnApplicationPause(); });
    }
}

void Engine::RunStarts() {
    // Starts may enable more behaviours, which then start in this frame too.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].get();
        if (!b) continue;
        b->pendingStart_ = false;
        if (b->started_ || !b->isActiveAndEnabled() || b->destroying()) continue;
        b->started_ = true;
        RefreshRunnable(*b);
        Guarded(*b, [b] { b->Start(); });
    }
    pendingStart_.clear();
}

void Engine::RunPhase(Behaviour::Phase phase) {
    switch (phase) {
    case Behaviour::kFixedUpdatePhase: RunPhaseOf<Behaviour::kFixedUpdatePhase>(); break;
    case Behaviour::kUpdatePhase: RunPhaseOf<Behaviour::kUpdatePhase>(); break;
    case Behaviour::kLateUpdatePhase: RunPhaseOf<Behaviour::kLateUpdatePhase>(); break;
    default: break;
    }
}

// One loop per phase so the call is a plain virtual call. Behaviours added
// during the phase wait for the next frame; removed ones leave a null hole,
// compacted at the end of the frame.
template <Behaviour::Phase P> void Engine::RunPhaseOf() {
    std::vector<PhaseEntry>& list = phases_[P];
    const std::size_t count = list.size();
    // One try around the whole walk keeps the loop tight; after a failure
    // the walk goes on with the next behaviour.
    for (std::size_t i = 0; i < count; ++i) {
        try {
            for (; i < count; ++i) {
                if (!list[i].runnable) continue;
                Behaviour* b = list[i].behaviour;
                if constexpr (P == Behaviour::kFixedUpdatePhase) b->FixedUpdate();
                else if constexpr (P == Behaviour::kUpdatePhase) b->Update();
                else b->LateUpdate();
            }
        } catch (const std::exception& e) {
            Log::Error("Exception in " + list[i].behaviour->name() + ": " + e.what());
        }
    }
}

void Engine::DropFromPhase(Behaviour& b, Behaviour::Phase phase) {
    const int slot = b.slots_[phase];
    if (slot < 0) return;
    phases_[phase][static_cast<std::size_t>(slot)] = {nullptr, false};
    b.slots_[phase] = -1;
    phaseHoles_[phase] = true;
}

void Engine::CompactPhases() {
    for (Behaviour::Phase phase : kPhases) {
        if (!phaseHoles_[phase]) continue;
        std::vector<PhaseEntry>& list = phases_[phase];
        std::size_t out = 0;
        for (const PhaseEntry& entry : list) {
            if (!entry.behaviour) continue;
            entry.behaviour->slots_[phase] = static_cast<int>(out);
            list[out++] = entry;
        }
        list.resize(out);
        phaseHoles_[phase] = false;
    }
}

void Engine::SuspendAwake() { ++awakeSuspension_; }

void Engine::ResumeAwake() {
    assert(awakeSuspension_ > 0);
    if (--awakeSuspension_ > 0) return;
    const LiveSnapshot<SceneObject> created(createdWhileSuspended_);
    createdWhileSuspended_.clear();
    created.ForEach([](SceneObject& object) { object.RefreshActivation(); });
}

void Engine::NoteCreatedWhileSuspended(SceneObject& object) {
    // Only the top of a created subtree needs a note: refreshing it covers
    // its children.
    if (object.parentObject()) {
        for (const Ref<SceneObject>& r : createdWhileSuspended_) {
            for (SceneObject* p = object.parentObject(); p; p = p->parentObject()) {
                if (r.get() == p) return;
            }
        }
    }
    createdWhileSuspended_.emplace_back(&object);
}

} // namespace engine
