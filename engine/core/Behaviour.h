#pragma once
// Behaviour: a component that can be enabled and disabled and that the
// engine steps every frame.
//
// OnEnable runs each time the behaviour becomes enabled while its object is
// active in the hierarchy, OnDisable each time that stops. Start runs once,
// just before the first FixedUpdate or Update after the first OnEnable.
// Update/LateUpdate run every frame and FixedUpdate at every physics step
// while the behaviour is active and enabled, in the order the behaviours were
// created. A behaviour that does not override one of the three is never
// called for it (the base version reports that and is dropped); never call
// the base version from an override.
//
// OnApplicationPause runs on every active and enabled behaviour when the
// program goes to the background (minimised, its browser tab hidden, the
// system pausing it): the last moment it is sure to run, so whatever must
// survive the program being closed there is saved then.
//
// Routines started here are owned by this behaviour: they stop when it is
// destroyed or its object is deactivated (disabling alone does not stop them).
#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return live_; }

    /// Runs `routine` up to its first wait and keeps it going. Logs a warning
    /// and returns a null handle when the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    enum Phase { kFixedUpdatePhase = 0, kUpdatePhase = 1, kLateUpdatePhase = 2, kPhaseCount = 3 };

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnApplicationPause() {}

private:
    friend class Engine;
    friend class SceneObject;
    friend class Component;
    /// Brings `live_` in line with enabled and active; calls OnEnable/OnDisable.
    void Reconcile();
    void MarkDestroying() override;
    void DropPhase(Phase phase);

    bool enabled_ = true;
    bool live_ = false;
    bool started_ = false;
    bool pendingStart_ = false;
    unsigned phases_ = 0b111; // phases this type overrides, as far as known
    int slots_[kPhaseCount] = {-1, -1, -1};
};

} // namespace engine
