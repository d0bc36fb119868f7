#pragma once
// FPS: a small on-screen frame-rate readout, "12.3 ms (81 fps)", written
// every frame into a Text on the same object (in GUIColor) from the
// smoothed frame time: deltaTime += (frame time - deltaTime) x 0.1.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Marrowick::Wildmere {

class FPS final : public engine::Behaviour {
public:
    engine::Color GUIColor{0.0f, 0.0f, 0.0f, 1.0f};

    float deltaTime() const { return _deltaTime; }
    /// The readout for a smoothed frame time of `seconds`.
    static std::string Label(float seconds);

protected:
    void Update() override;

private:
    float _deltaTime = 0.0f;
};

} // namespace Marrowick::Wildmere
