#pragma once
// Engine: the running world — clock, scenes, routines, systems — and the
// frame. Exactly one exists at a time (the program's or a test's); game code
// reaches it through static accessors (Time, SceneManager, ...).
//
// Step(frameSeconds) runs one frame in this order:
//  1. systems poll input;  2. Start of behaviours not yet started;
//  3. fixed steps of fixedDeltaTime: FixedUpdate, systems' FixedStep,
//     routines waiting for the step;  4. Update;  5. routines waiting for the
//  next frame, seconds or a condition;  6. LateUpdate;  7. systems render;
//  8. routines waiting for the end of frame;  9. deferred destroys, then a
//  requested scene change; finally systems' EndFrame.
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class Behaviour;
class Component;

class Engine {
    friend class AwakeBatch;
    friend class Behaviour;
    friend class Object;
    friend class SceneObject;

public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    void Step(double frameSeconds);
    /// Calls OnApplicationPause on every active and enabled behaviour of the
    /// loaded scenes, between frames.
    void SendApplicationPause();

    TimeState& time() { return time_; }
    SceneManager& scenes() { return *scenes_; }
    RoutineScheduler& routines() { return routines_; }

    /// The system of type T, made on first use.
    template <class T> T& GetOrAddSystem() {
        if (T* s = FindSystem<T>()) return *s;
        auto system = std::make_unique<T>();
        T& ref = *system;
        systems_.push_back({std::type_index(typeid(T)), std::move(system)});
        return ref;
    }
    template <class T> T* FindSystem() const {
        for (const auto& [type, system] : systems_) {
            if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
        }
        return nullptr;
    }

    /// Runs deferred destroys now (end of frame; tests).
    void ProcessDestroys();

private:
    // The object model's hooks: only its classes in engine/core (friends
    // above) call them.
    void QueueDestroy(Object* object);
    void RegisterBehaviour(Behaviour& b);
    void UnregisterBehaviour(Behaviour& b);
    void RequestStart(Behaviour& b);
    /// Re-reads whether `b` runs in each phase (after its state changed).
    void RefreshRunnable(Behaviour& b);
    /// `b`'s type does not use `phase`: it is never called for it again.
    void DropFromPhase(Behaviour& b, Behaviour::Phase phase);
    /// While suspended, new components are not awoken; objects created
    /// meanwhile are reconciled when the last suspension ends (so loaded
    /// templates get all their fields before Awake).
    void SuspendAwake();
    void ResumeAwake();
    bool awakeSuspended() const { return awakeSuspension_ > 0; }
    void NoteCreatedWhileSuspended(SceneObject& object);

    template <class F> void ForEachSystem(F&& call);
    void RunStarts();
    void RunPhase(Behaviour::Phase phase);
    template <Behaviour::Phase P> void RunPhaseOf();
    void CompactPhases();

    TimeState time_;
    // Declared before the scenes so they outlive every component.
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
    RoutineScheduler routines_;
    std::unique_ptr<SceneManager> scenes_;
    // Per phase, behaviours in creation order with whether they run now:
    // the flag sits beside the pointer, so the loop touches a behaviour only
    // to call it.
    struct PhaseEntry {
        Behaviour* behaviour;
        bool runnable;
    };
    std::vector<PhaseEntry> phases_[Behaviour::kPhaseCount];
    bool phaseHoles_[Behaviour::kPhaseCount] = {false, false, false};
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<Ref<Object>> pendingDestroy_;
    int awakeSuspension_ = 0;
    std::vector<Ref<SceneObject>> createdWhileSuspended_;
    double fixedAccumulator_ = 0.0;
};

/// Suspends Awake for its lifetime (see Engine::SuspendAwake).
class AwakeBatch {
public:
    AwakeBatch() { Engine::current().SuspendAwake(); }
    ~AwakeBatch() { Engine::current().ResumeAwake(); }
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;
};

} // namespace engine
