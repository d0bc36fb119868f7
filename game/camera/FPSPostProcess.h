#pragma once
// FPSPostProcess: the quality guard. A few seconds after its scene starts it
// watches the frame rate (smoothed: deltaTime += (frame time - deltaTime) x
// 0.1). When the rate stays below FPSLimit for waitingTimeBelowFPSLimit
// seconds it switches off the post-processing effect `obj`; then, while the
// rate stays below 15 frames per second for 5 seconds at a time, it lowers
// the engine's quality level one step (a smaller render resolution, fewer
// ground effects, simpler water) until the game keeps up or the lowest
// level is reached. Each step is logged as an error.
//
// The watch is a routine of this component: it stops with it, and the
// quality level it lowered stays lowered. Frame times are unscaled seconds.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/PostProcess.h"

namespace engine {
class Routine;
}

namespace Marrowick::Wildmere {

class FPSPostProcess final : public engine::Behaviour {
public:
    /// The second phase's threshold (frames per second) and how long it must hold (seconds).
    static constexpr float kQualityLimit = 15.0f;
    static constexpr float kQualityWait = 5.0f;

    /// Seconds after start before watching.
    float waitingTime = 5.0f;
    /// Seconds below FPSLimit before the post-processing goes.
    float waitingTimeBelowFPSLimit = 2.0f;
    /// Frames per second.
    float FPSLimit = 25.0f;
    /// The post-processing effect to switch off. Typed, so a scene naming
    /// the camera object gets its effect, not the first behaviour there
    /// (the camera itself, which would leave the screen black).
    engine::Ref<engine::PostProcess> obj;

    float deltaTime() const { return _deltaTime; }
    float timeSinceBelowLimit() const { return _timeSinceBelowLimit; }
    /// The watch has ended (the lowest quality level was reached).
    bool finished() const { return _finished; }

protected:
    void Start() override;

private:
    static engine::Routine Watch(engine::Ref<FPSPostProcess> self);
    /// Updates the smoothed frame time with this frame's; returns the rate.
    float Sample();
    /// Adds this frame's time below `limit` frames per second, else restarts the count.
    void Count(float rate, float limit);

    float _deltaTime = 0.0f;
    float _timeSinceBelowLimit = 0.0f;
    bool _finished = false;
};

} // namespace Marrowick::Wildmere
