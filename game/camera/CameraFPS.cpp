#include "game/camera/CameraFPS.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(CameraFPS, engine::Behaviour, t.Field("rotationMax_X", &CameraFPS::rotationMax_X);
                     t.Field("speed", &CameraFPS::speed););

void CameraFPS::OnEnable() {
    orientation = transform().rotation();
    _instance = this;
}

void CameraFPS::OnDisable() {
    transform().setRotation(orientation);
    _instance = nullptr;
}

// Euler pitch runs 0..360: a small positive pitch looks down, one just under
// 360 looks up; the limits keep it within rotationMax_X - 0.1 of the horizon.
void CameraFPS::Move(engine::Vector2 direction) {
    const engine::Vector2 d(-direction.x * speed.x, -direction.y * speed.y);
    const engine::Vector3 euler = transform().eulerAngles();
    float pitch = euler.x + d.y;
    const float yaw = euler.y - d.x;
    if (pitch < 180.0f && pitch > rotationMax_X) pitch = rotationMax_X - 0.1f;
    if (pitch < 0.0f) pitch += 360.0f;
    if (pitch > 180.0f && pitch < 360.0f - rotationMax_X) pitch = 360.0f - rotationMax_X + 0.1f;
    transform().setEulerAngles({pitch, yaw, 0.0f});
}

} // namespace Marrowick::Wildmere
