#pragma once
// CameraFPSRemote: the arrow buttons of the look-around view. Up, Down,
// Left and Right are bound to the buttons' presses and Stop to their
// releases; every frame the enabled look-around camera (CameraFPS::instance())
// turns by direction x frame time.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Marrowick::Wildmere {

class CameraFPSRemote final : public engine::Behaviour {
public:
    void Up() { direction = {0, 1}; }
    void Down() { direction = {0, -1}; }
    void Left() { direction = {-1, 0}; }
    void Right() { direction = {1, 0}; }
    void Stop() { direction = {0, 0}; }

    engine::Vector2 direction{0, 0};

protected:
    void OnEnable() override;
    void Update() override;
};

} // namespace Marrowick::Wildmere
