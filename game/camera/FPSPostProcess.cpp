/*
 * Watches the smoothed frame rate from a routine and gives up visual quality when it stays low.
 * Start launches Watch, which after a delay calls Sample and then Count at the end of each frame.
 * Count keeps _timeSinceBelowLimit, the shared timer on which both phases of Watch wait: the first
 * ends by disabling the effect, the second lowers the quality level one step at a time.
 */
#include "game/camera/FPSPostProcess.h"

#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/QualitySettings.h"
#include "engine/reflect/Registrar.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Waits.h"

namespace Marrowick::Wildmere {
namespace {

// A number as a log line shows it: up to six significant digits.
std::string Number(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

WM_REFLECT_COMPONENT(FPSPostProcess, engine::Behaviour, t.Field("waitingTime", &FPSPostProcess::waitingTime);
                     t.Field("waitingTimeBelowFPSLimit", &FPSPostProcess::waitingTimeBelowFPSLimit);
                     t.Field("FPSLimit", &FPSPostProcess::FPSLimit); t.Field("obj", &FPSPostProcess::obj););

void FPSPostProcess::Start() {
    _deltaTime = 0.0f;
    StartRoutine(Watch(this));
}

float FPSPostProcess::Sample() {
    // Moves a tenth of the way to the new frame time. From 0, a 40 ms frame gives 4 ms, or 250
    // fps, so the first samples read high and cannot trigger the guard early.
    _deltaTime += (engine::Time::unscaledDeltaTime() - _deltaTime) * 0.1f;
    return 1.0f / _deltaTime;
}

void FPSPostProcess::Count(float rate, float limit) {
    // The time must be unbroken: a single frame at or above the limit sets it back to 0.
    if (rate < limit) _timeSinceBelowLimit += engine::Time::unscaledDeltaTime();
    else _timeSinceBelowLimit = 0.0f;
}

// The routine belongs to the component, so `self` is live at every resume.
engine::Routine FPSPostProcess::Watch(engine::Ref<FPSPostProcess> self) {
    float rate = 1.0f;
    self->_timeSinceBelowLimit = 0.0f;
    co_await engine::Seconds{self->waitingTime};
    while (self->_timeSinceBelowLimit < self->waitingTimeBelowFPSLimit) {
        co_await engine::EndOfFrame{};
        rate = self->Sample();
        self->Count(rate, self->FPSLimit);
    }
    engine::Log::Error("FPS too low wth " + Number(rate) + ", removing post processing");
    if (engine::PostProcess* effect = self->obj.get()) effect->setEnabled(false);
    while (engine::QualitySettings::GetQualityLevel() > 0) {
        // The timer leaves the loop before at or above its threshold, so without this reset the
        // next wait would be cut short. It also gives each new level its own full wait.
        self->_timeSinceBelowLimit = 0.0f;
        while (self->_timeSinceBelowLimit < kQualityWait) {
            co_await engine::EndOfFrame{};
            rate = self->Sample();
            self->Count(rate, kQualityLimit);
        }
        const int level = engine::QualitySettings::GetQualityLevel() - 1;
        engine::QualitySettings::SetQualityLevel(level);
        engine::Log::Error("FPS too low with " + Number(rate) + " fps, down quality settings to " +
                          std::to_string(level));
    }
    self->_finished = true;
}

} // namespace Marrowick::Wildmere
