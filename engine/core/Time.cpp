/*
 * Advances the engine's clock in BeginFrame and answers the static accessors from the current
 * Engine's state. Totals run in double and narrow to float only on return.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {
namespace {
TimeState& State() { return Engine::current().time(); }
} // namespace

void TimeState::BeginFrame(double frameSeconds) {
    ++frameCount;
    // A negative length counts as 0 and a stall as 0.333 s, for both clocks: at timeScale 0.5, a 1
    // s stall moves `time` by 0.1665.
    unscaledDeltaTime = std::min(std::max(frameSeconds, 0.0), Time::kMaxDeltaTime);
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
}

float Time::time() { return static_cast<float>(State().time); }
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
float Time::deltaTime() {
    const TimeState& s = State();
    return static_cast<float>(s.inFixedStep ? s.fixedDeltaTime : s.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
void Time::setFixedDeltaTime(float seconds) {
    // Zero, negative and NaN steps leave the old step in force.
    if (seconds > 0.0f) State().fixedDeltaTime = seconds;
}
float Time::fixedTime() { return static_cast<float>(State().fixedTime); }
float Time::timeScale() { return static_cast<float>(State().timeScale); }
void Time::setTimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
std::uint64_t Time::frameCount() { return State().frameCount; }
float Time::timeSinceLevelLoad() {
    const TimeState& s = State();
    // Subtracting in double keeps short differences exact when `time` is large.
    return static_cast<float>(s.time - s.levelLoadTime);
}

} // namespace engine
