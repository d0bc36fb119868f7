#pragma once
// EngineSystem: a module's hook into the frame (input, physics, rendering,
// audio). Systems are owned by the Engine, called in the order they were
// added, and outlive every scene object, so components may unregister from
// them when they are freed.
namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Phase 1: gather this frame's input.
    virtual void PollInput() {}
    /// Phase 3, after every FixedUpdate of one step; `seconds` is the step.
    virtual void FixedStep(double seconds) { (void)seconds; }
    /// Phase 7.
    virtual void Render() {}
    /// After phase 9, once per frame (deliveries, bookkeeping).
    virtual void EndFrame() {}
};

} // namespace engine
