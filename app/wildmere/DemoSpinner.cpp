/*
 * Turns the object by frame time and counts a turn when the summed angle reaches 360 degrees.
 */
#include "app/wildmere/DemoSpinner.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"

namespace wildmere::app {

WM_REFLECT_COMPONENT(DemoSpinner, engine::Behaviour, t.Field("degreesPerSecond", &DemoSpinner::degreesPerSecond););

void DemoSpinner::Update() {
    const float step = degreesPerSecond * engine::Time::deltaTime();
    transform().Rotate({0, 1, 0}, step, engine::Space::World);
    turned_ += step;
    if (turned_ >= 360.0f) {
        // Subtracting rather than zeroing keeps the overshoot: 361.5 leaves 1.5 towards the next
        // turn.
        turned_ -= 360.0f;
        ++turns_;
        engine::Log::Info(sceneObject().name() + " made full turn " + std::to_string(turns_));
    }
}

} // namespace wildmere::app
