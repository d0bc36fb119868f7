/*
 * Animates a target's local scale as a damped cosine around a resting scale. A touch records that
 * scale and rewinds the clock; the per-frame update then applies the curve, advances the clock and
 * restores the resting scale at the end. The run flag links the two: while it is set, the target's
 * scale is in mid-swing and must not be taken for the resting one.
 */
#include "game/agents/SquashTouch.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_ENUM(SquashTouch::MouvementType,
                {{"XYZ", SquashTouch::MouvementType::XYZ}, {"XY", SquashTouch::MouvementType::XY},
                 {"XZ", SquashTouch::MouvementType::XZ}, {"YZ", SquashTouch::MouvementType::YZ},
                 {"OnlyX", SquashTouch::MouvementType::OnlyX}, {"OnlyY", SquashTouch::MouvementType::OnlyY},
                 {"OnlyZ", SquashTouch::MouvementType::OnlyZ}});
WM_REFLECT_COMPONENT(SquashTouch, Touchable, t.Field("gameState", &SquashTouch::gameState);
                     t.Field("elasticity", &SquashTouch::elasticity);
                     t.Field("amplitudeMin", &SquashTouch::amplitudeMin);
                     t.Field("amplitudeMax", &SquashTouch::amplitudeMax);
                     t.Field("typeDeMouvement", &SquashTouch::typeDeMouvement);
                     t.Field("Target", &SquashTouch::Target););

engine::Vector3 SquashTouch::ScaleAt(float t, float elasticity, const engine::Vector3& max, const engine::Vector3& min,
                                     MouvementType type) {
    // k is 1 at t = 0, so the swing opens outwards: resting 1 and minimum 0.8 give d = 1.2. With
    // elasticity 2, at t = 0.25 k is about -0.61 and d about 0.88, so damping keeps d from quite
    // reaching the minimum.
    const float k = std::cos(t * elasticity * 2.0f * std::numbers::pi_v<float>) * std::exp(-2.0f * t);
    const float d = max.x + k * (max.x - min.x);
    const float e = max.x * max.y / d;
    switch (type) {
    case MouvementType::XYZ: return {d, d, d};
    case MouvementType::XY: return {d, e, 1.0f};
    case MouvementType::XZ: return {d, 1.0f, e};
    case MouvementType::YZ: return {1.0f, d, e};
    case MouvementType::OnlyX: return {d, max.y, max.z};
    case MouvementType::OnlyY: return {max.x, max.y + k * (max.y - min.y), max.z};
    case MouvementType::OnlyZ: return {max.x, max.y, max.z + k * (max.z - min.z)};
    }
    return max;
}

void SquashTouch::Start() {
    AddStates(gameState);
    if (!Target) Target = &sceneObject();
    amplitudeMax = Target->transform().localScale();
    // A mirrored object squashes around its mirrored scale.
    for (int axis = 0; axis < 3; ++axis)
        if (amplitudeMax[axis] < 0.0f && amplitudeMin[axis] > 0.0f) amplitudeMin[axis] = -amplitudeMin[axis];
    Touchable::Start();
}

void SquashTouch::OnEnable() {
    if (!Target) Target = &sceneObject();
    Touchable::OnEnable();
}

bool SquashTouch::OnTouch() {
    // Reading the scale in mid-swing would make a stretched size the new resting one, because
    // Update settles on amplitudeMax.
    if (!run && Target) amplitudeMax = Target->transform().localScale();
    StartSquash();
    return false;
}

void SquashTouch::StartSquash() {
    run = true;
    t = 0.0f;
}

void SquashTouch::Update() {
    if (!run || !Target) return;
    engine::Transform& target = Target->transform();
    target.setLocalScale(ScaleAt(t, elasticity, amplitudeMax, amplitudeMin, typeDeMouvement));
    t += engine::Time::deltaTime();
    // The curve has not quite died out by then (elasticity 2 at t = 2 leaves k near 0.018), so the
    // exact resting scale is written.
    if (t >= elasticity) {
        run = false;
        target.setLocalScale(amplitudeMax);
    }
}

} // namespace Marrowick::Wildmere
