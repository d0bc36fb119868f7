/*
 * Swings a list of targets by advancing a phase for each and setting the local rotation from its
 * cosine. Touches switch between swinging and fading: isMoving stays true through the fade and
 * askStop marks it. InitTarget derives the phase from the present pose, and Update does the
 * movement.
 */
#include "game/agents/MultOscillationTouch.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetCodec.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "game/agents/RotationSound.h"

namespace Marrowick::Wildmere {

WM_REFLECT_RECORD(MultOscillationTouch::ToOscillate, t.Field("target", &MultOscillationTouch::ToOscillate::target);
                  t.Field("angularSpeed", &MultOscillationTouch::ToOscillate::angularSpeed);
                  t.Field("heighestAngle", &MultOscillationTouch::ToOscillate::heighestAngle);
                  t.Field("rotationAxis", &MultOscillationTouch::ToOscillate::rotationAxis);
                  t.Field("switchDirectionOnTouch", &MultOscillationTouch::ToOscillate::switchDirectionOnTouch);
                  t.Field("stabilisationCoef", &MultOscillationTouch::ToOscillate::stabilisationCoef););
WM_REFLECT_COMPONENT(MultOscillationTouch, Touchable, t.Field("gameState", &MultOscillationTouch::gameState);
                     t.Field("forceStopMovingOnDisable", &MultOscillationTouch::forceStopMovingOnDisable);
                     t.Field("targets", &MultOscillationTouch::targets);
                     t.Field("soundWhenRotating", &MultOscillationTouch::soundWhenRotating);
                     t.Field("audioSource", &MultOscillationTouch::audioSource););

void MultOscillationTouch::Start() {
    AddStates(gameState);
    RotationSound::Prepare(sceneObject(), soundWhenRotating, audioSource);
    Touchable::Start();
}

// Finds the phase whose cosine, times heighestAngle, gives the target's present x angle, so the
// swing goes on from there at full amplitude.
void MultOscillationTouch::InitTarget(std::size_t i) {
    for (ToOscillate& t : targets)
        if (t.target) t.originalAngle = t.target->transform().localEulerAngles();
    ToOscillate& t = targets[i];
    t._amp = 1.0f;
    // A zero amplitude would divide by zero below; progress then keeps its value.
    if (!t.target || t.heighestAngle == 0.0f) return;
    float a = t.target->transform().eulerAngles().x;
    // Euler angles may come as 0 to 360, so a backward tilt is made negative. With heighestAngle
    // 20, a reading of 350 becomes -10, the ratio is -0.5 and the phase acos(-0.5), about 2.09.
    if (a > t.heighestAngle) a -= 360.0f;
    // Outside -1 to 1 acos gives NaN, so a pose beyond the amplitude counts as the end of the
    // swing.
    t.progress = std::acos(std::clamp(a / t.heighestAngle, -1.0f, 1.0f));
}

bool MultOscillationTouch::OnTouch() {
    // A touch during the fade also lands here and starts the swing again instead of asking for
    // another stop.
    if (!isMoving || askStop) {
        isMoving = true;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            InitTarget(i);
            if (targets[i].switchDirectionOnTouch) targets[i].angularSpeed = -targets[i].angularSpeed;
        }
        askStop = false;
    } else {
        askStop = true;
        // The fade is measured from this phase, so each target begins it at full amplitude.
        for (ToOscillate& t : targets) t._time = t.progress;
    }
    // On a stop request isMoving is still true, so the sound is not stopped until the fade ends.
    UpdateSound();
    return false;
}

void MultOscillationTouch::Update() {
    if (!isMoving) return;
    const float dt = engine::Time::deltaTime();
    for (ToOscillate& t : targets) {
        if (!t.target) continue;
        t.progress += dt * t.angularSpeed;
        engine::Transform& transform = t.target->transform();
        transform.setLocalRotation(
            engine::math::AngleAxis(std::cos(t.progress) * t.heighestAngle * t._amp, t.rotationAxis));
        if (!askStop) continue;
        // Decay follows the phase travelled, not the seconds: with a coefficient of 0.25 the 0.01
        // limit comes after about 18.4 radians, or 9.2 seconds at 2 radians per second. A
        // coefficient of 0 never fades. The new amplitude first shows in the next frame's
        // rotation.
        t._amp = std::exp(-std::abs(t.progress - t._time) * t.stabilisationCoef);
        if (t._amp <= 0.01f) {
            transform.setLocalEulerAngles(t.originalAngle);
            isMoving = false;
            UpdateSound();
        }
    }
}

void MultOscillationTouch::OnStateEnable(GameMode::States previousState) {
    for (std::size_t i = 0; i < targets.size(); ++i) InitTarget(i);
    Touchable::OnStateEnable(previousState);
    UpdateSound();
}

void MultOscillationTouch::OnDisable() {
    if (forceStopMovingOnDisable) {
        isMoving = false;
        for (ToOscillate& t : targets)
            if (t.target) t.target->transform().setLocalEulerAngles(t.originalAngle);
    }
    // The source stops even when the swing is only suspended; OnStateEnable starts it again if
    // isMoving is still set.
    if (audioSource) audioSource->Stop();
    Touchable::OnDisable();
}

void MultOscillationTouch::UpdateSound() { RotationSound::Update(soundWhenRotating, audioSource.get(), isMoving); }

} // namespace Marrowick::Wildmere
