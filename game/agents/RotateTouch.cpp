/*
 * Wobbles a target around its resting angles with a damped sine. StartRotate records the rest pose
 * and resets the clock, Update applies AnglesAt for the current time, and run is cleared when the
 * time is up.
 */
#include "game/agents/RotateTouch.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(RotateTouch, Touchable, t.Field("gameState", &RotateTouch::gameState);
                     t.Field("elasticity", &RotateTouch::elasticity); t.Field("amplitude", &RotateTouch::amplitude);
                     t.Field("Target", &RotateTouch::Target);
                     t.Field("SwitchEveryTouch", &RotateTouch::SwitchEveryTouch);
                     t.Field("axies", &RotateTouch::axies););

// elasticity is the number of swings per second here and the duration in Update, so 2 gives four
// swings. With amplitude 10 about z, t = 0.125 gives sin(pi/2) * e^(-0.25), about 7.8 degrees.
engine::Vector3 RotateTouch::AnglesAt(float t, float elasticity, float amplitude, const engine::Vector3& axies,
                                      const engine::Vector3& initial) {
    return initial + axies * amplitude * std::sin(t * elasticity * 2.0f * std::numbers::pi_v<float>) *
                         std::exp(-2.0f * t);
}

void RotateTouch::Start() {
    AddStates(gameState);
    Touchable::Start();
}

void RotateTouch::OnEnable() {
    if (!Target) Target = &sceneObject();
    Touchable::OnEnable();
}

bool RotateTouch::OnTouch() {
    StartRotate();
    return false;
}

void RotateTouch::StartRotate() {
    // Recorded only at rest; taking the angles in mid-wobble would shift the rest pose with every
    // quick touch.
    if (!run && Target) positionInitial = Target->transform().localEulerAngles();
    run = true;
    t = 0.0f;
    // Flipped before the first frame is drawn, so an amplitude of 10 swings towards -10 on the
    // first touch.
    if (SwitchEveryTouch) amplitude = -amplitude;
}

void RotateTouch::Update() {
    if (!run || !Target) return;
    Target->transform().setLocalEulerAngles(AnglesAt(t, elasticity, amplitude, axies, positionInitial));
    t += engine::Time::deltaTime();
    if (t >= elasticity) run = false;
}

} // namespace Marrowick::Wildmere
