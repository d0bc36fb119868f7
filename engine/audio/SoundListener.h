#pragma once
// SoundListener: the ears of the scene, at its object's world position and
// facing its forward (+z) with its up (+y). Spatial SoundSources are heard
// relative to it. One per scene: while more than one is enabled the first
// enabled is heard and a warning is logged. Without any, the ears sit at
// the world origin facing +z.
#include "engine/core/Behaviour.h"

namespace engine {

class SoundListener final : public Behaviour {
public:
    ~SoundListener() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Leave();
};

} // namespace engine
