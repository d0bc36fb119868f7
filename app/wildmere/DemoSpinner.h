#pragma once
// DemoSpinner: turns its object about the world up axis and logs each full
// turn, so a headless run of the demo scene shows the frame loop working.
#include "engine/core/Behaviour.h"

namespace wildmere::app {

class DemoSpinner : public engine::Behaviour {
public:
    /// Turning speed, degrees per second of scaled time.
    float degreesPerSecond = 90.0f;

    int turns() const { return turns_; }

protected:
    void Update() override;

private:
    float turned_ = 0.0f;
    int turns_ = 0;
};

} // namespace wildmere::app
