/*
 * Pans the camera by writing straight to its transform; the CameraManager is asked only whether
 * the new view still has the board at its centre. Start must run first, since it finds both
 * objects and the pixel rectangle that Update measures the finger against. Update tries each step
 * and undoes it if that check fails.
 */
#include "game/camera/DragCameraFromEdit.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/board/TouchEventManager.h"
#include "game/camera/CameraManager.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(DragCameraFromEdit, GameState, t.Field("screenOffset", &DragCameraFromEdit::screenOffset);
                     t.Field("speed", &DragCameraFromEdit::speed););

// With a band of 120 to 880 on a 1000 pixel axis, a finger at 60 gives -0.5 and one at 940 gives
// 0.5. The size checks avoid dividing by zero when the band touches the screen's edge.
float DragCameraFromEdit::EdgeSpeed(float a, float low, float high, float size) {
    if (a < low) return low > 0.0f ? -(low - a) / low : 0.0f;
    if (a > high) return size > high ? (a - high) / (size - high) : 0.0f;
    return 0.0f;
}

void DragCameraFromEdit::Start() {
    if (const TouchEventManager* touches = TouchEventManager::instance()) {
        mainCam = touches->GetComponent<engine::Camera>();
    }
    if (!mainCam) mainCam = engine::Camera::main();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    _screenRect = {screenOffset.x * w, screenOffset.y * h, screenOffset.z * w, screenOffset.w * h};
    if (engine::Camera* camera = mainCam.get()) zoomLevel = camera->GetComponent<CameraManager>();
    // May still be null, as instance() is until DelayStart has run; Update then does nothing.
    if (!zoomLevel) zoomLevel = CameraManager::instance();
    SetState(GameMode::States::DragMode);
    GameState::Start();
}

void DragCameraFromEdit::Update() {
    engine::Camera* camera = mainCam.get();
    const CameraManager* cm = zoomLevel.get();
    if (!camera || !cm || !TouchEventManager::IsInputStillDown()) return;
    // A finger still on the build menu (it has just taken an object from a
    // button in the edge band) carries the object without moving the park.
    if (TouchEventManager::IsPointerOverGameObject()) return;
    const engine::Vector3 finger = TouchEventManager::GetInputPosition();
    const float c = EdgeSpeed(finger.x, _screenRect.x, _screenRect.x + _screenRect.z,
                              static_cast<float>(engine::Screen::width()));
    const float e = EdgeSpeed(finger.y, _screenRect.y, _screenRect.y + _screenRect.w,
                              static_cast<float>(engine::Screen::height()));
    if (c == 0.0f && e == 0.0f) return;
    engine::Transform& t = camera->transform();
    const engine::Vector3 before = t.position();
    const float yaw = t.eulerAngles().y;
    // Only the yaw is applied, so the camera's pitch cannot tilt the step and its height stays the
    // same.
    t.setPosition(before + engine::math::AngleAxis(yaw, {0, 1, 0}) * engine::Vector3(c, 0.0f, e) * speed);
    // The test casts from the camera's current pose, so the move has to come first. A refusal
    // cancels both axes, with no sliding along the board's edge.
    if (!cm->IsFloorNextToCenter()) t.setPosition(before);
}

} // namespace Marrowick::Wildmere
