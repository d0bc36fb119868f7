#include "engine/core/Behaviour.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Behaviour::~Behaviour() {
    if (Engine::exists()) {
        Engine::current().routines().StopAll(this);
        Engine::current().UnregisterBehaviour(*this);
    }
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Reconcile();
}

void Behaviour::Reconcile() {
    if (!owner_ || !awoken_) return;
    bool shouldLive = enabled_ && owner_->activeInHierarchy() && !destroying_;
    if (shouldLive == live_) return;
    live_ = shouldLive;
    Engine::current().RefreshRunnable(*this);
    if (live_) {
        if (!started_) Engine::current().RequestStart(*this);
        OnEnable();
    } else {
        OnDisable();
        // Routines end with their object's activity or existence, not with
        // the behaviour's own enabled flag.
        if (!owner_->activeInHierarchy() || destroying_) StopAllRoutines();
    }
}

void Behaviour::MarkDestroying() {
    Component::MarkDestroying();
    if (Engine::exists()) Engine::current().RefreshRunnable(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!owner_->activeInHierarchy() || destroying_) {
        Log::Warning("Coroutine couldn't be started because the game object '" + owner_->name() +
                     "' is inactive!");
        return {};
    }
    return Engine::current().routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineHandle handle) { Engine::current().routines().Stop(handle); }

void Behaviour::StopAllRoutines() { Engine::current().routines().StopAll(this); }

// The base versions run only for types that do not override them: they
// clear the phase bit so the engine stops calling them.
void Behaviour::Update() { DropPhase(kUpdatePhase); }
void Behaviour::FixedUpdate() { DropPhase(kFixedUpdatePhase); }
void Behaviour::LateUpdate() { DropPhase(kLateUpdatePhase); }

void Behaviour::DropPhase(Phase phase) {
    phases_ &= ~(1u << phase);
    Engine::current().DropFromPhase(*this, phase);
}

} // namespace engine
