/*
 * Turns finger movement into camera movement over the board. OnTouch decides whether a drag may
 * begin, Update then runs Follow once a frame while the finger stays down, and Follow hands
 * screen-relative steps to MoveThrow, which writes the camera's position. _lastHit carries the
 * finger's place from frame to frame, and _lastValidPosition holds the camera position that a
 * release off the board returns to. OnRelease and ResetRelease both finish in EndForcedMode, which
 * undoes a mode change made by OnTouch.
 */
#include "game/camera/DragCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/board/GameSettings.h"
#include "game/board/Grid.h"
#include "game/board/TouchEventManager.h"
#include "game/camera/CameraManager.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(DragCamera, TouchableAndRelease, t.Field("coef", &DragCamera::coef);
                     t.Field("distMaxFromGrid", &DragCamera::distMaxFromGrid);
                     t.Field("curveDiffultie", &DragCamera::curveDiffultie););

namespace {

constexpr float kMaxStep = 0.1f;
constexpr float kVerticalScale = 1.25f;

engine::Transform* CameraTransform() {
    engine::Camera* camera = engine::Camera::main();
    return camera ? &camera->transform() : nullptr;
}

// A missing manager counts as busy, so a caller that gets true can use the pointer without another
// null test.
bool Idle(const CameraManager* cm) { return cm && cm->st() == CameraManager::EStatus::Waiting; }

} // namespace

void DragCamera::Start() {
    AddStates({GameMode::States::PlayMode, GameMode::States::EditMode, GameMode::States::DragModeGUI});
    if (engine::Camera* camera = engine::Camera::main()) _cameraManager = camera->GetComponent<CameraManager>();
    // Gives the glide a target before Update has recorded a position.
    if (engine::Transform* t = CameraTransform()) _lastValidPosition = t->position();
    TouchableAndRelease::Start();
}

CameraManager* DragCamera::Manager() const {
    CameraManager* cm = _cameraManager.get();
    return cm ? cm : CameraManager::instance();
}

float DragCamera::CurveAt(float t) const {
    if (curveDiffultie.empty()) return 0.5f;
    if (curveDiffultie.size() == 1) return curveDiffultie.front();
    // Spreads t over the gaps between samples: with {0, 0.2, 1} and t = 0.75, x is 1.5, so i = 1,
    // f = 0.5 and the result is 0.6.
    const float x = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(curveDiffultie.size() - 1);
    // The cap keeps i + 1 a valid index: at t = 1 the last gap is read with f = 1, which gives the
    // last sample. The early returns above keep size() - 2 from wrapping.
    const std::size_t i = std::min(static_cast<std::size_t>(x), curveDiffultie.size() - 2);
    const float f = x - static_cast<float>(i);
    return curveDiffultie[i] + (curveDiffultie[i + 1] - curveDiffultie[i]) * f;
}

bool DragCamera::OnTouch() {
    CameraManager* cm = Manager();
    if (!Idle(cm)) return false;
    if (cm->IsFloorNextToCenter()) {
        _isFollowing = true;
        _lastHit = TouchEventManager::GetInputPosition();
        if (!enabled()) {
            // Must be read before the mode changes, or EndForcedMode would return to DragModeGUI.
            tmpMode = GameMode::instance().currentState();
            GameMode::instance().ChangeState(GameMode::States::DragModeGUI);
            forceEnable = true;
            setEnabled(true);
        }
        return true;
    }
    // The screen's centre is off the board: bring the nearest board point back.
    engine::Camera* camera = engine::Camera::main();
    const Grid* grid = Grid::instance();
    if (!camera || !camera->isActiveAndEnabled() || !grid) return false;
    const engine::Vector3 centre(static_cast<float>(camera->pixelWidth()) * 0.5f,
                                 static_cast<float>(camera->pixelHeight()) * 0.5f, 0.0f);
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(camera->ScreenPointToRay(centre), hit, CameraManager::kCentreRayLength,
                                 grid->layerMaskDefault)) {
        const engine::Vector3 board = grid->transform().position();
        // With a tile size of 1 and 11 tiles a line, half is 5: a hit 8 units from the board's
        // position in x is clamped to 5, and the camera is sent 3 units back.
        const float half = GameSettings::tileSize() * static_cast<float>(GameSettings::tileByLine - 1) * 0.5f;
        const engine::Vector3 target(std::clamp(hit.point.x, board.x - half, board.x + half), board.y,
                                     std::clamp(hit.point.z, board.z - half, board.z + half));
        cm->MoveToEdge(camera->transform().position() + (target - hit.point));
    }
    return false;
}

void DragCamera::Update() {
    CameraManager* cm = Manager();
    engine::Transform* camera = CameraTransform();
    if (!cm || !camera) return;
    if (_isFollowing && TouchEventManager::IsInputStillDown() && Idle(cm)) {
        Follow();
    } else if (cm->IsFloorNextToCenter()) {
        // Keeps the return point current outside a drag too, whatever moved the camera.
        _lastValidPosition = camera->position();
    }
}

void DragCamera::Follow() {
    CameraManager* cm = Manager();
    engine::Transform* camera = CameraTransform();
    const engine::Vector3 finger = TouchEventManager::GetInputPosition();
    const engine::Vector2 m((finger.x - _lastHit.x) / static_cast<float>(engine::Screen::width()),
                            (finger.y - _lastHit.y) / static_cast<float>(engine::Screen::height()) * kVerticalScale);
    if (cm->IsFloorNextToCenter()) {
        if (m.x != 0.0f || m.y != 0.0f) {
            _cameraWasOnGrid = true;
            // Saved before the step, because the step itself may carry the centre off the board;
            // the next frame then takes the other branch.
            _lastValidPosition = camera->position();
            MoveThrow(m);
        }
    } else {
        _cameraWasOnGrid = false;
        const float dist = glm::length(camera->position() - _lastValidPosition);
        // The test also protects the division, since dist is not negative. With dist = 2, a limit
        // of 5 and no curve, half of the step is applied.
        if (dist < distMaxFromGrid) MoveThrow(m * (1.0f - CurveAt(dist / distMaxFromGrid)));
    }
    // Updated even when MoveThrow drops the step, so a jump is skipped once instead of being
    // measured again next frame.
    _lastHit = finger;
}

void DragCamera::MoveThrow(engine::Vector2 v) {
    // The vertical part arrives already scaled by 1.25, so with the centre on the board it reaches
    // the limit at 0.08 of the screen's height.
    if (std::isnan(v.x) || std::isnan(v.y) || std::abs(v.x) > kMaxStep || std::abs(v.y) > kMaxStep) return;
    CameraManager* cm = Manager();
    engine::Transform* camera = CameraTransform();
    if (!cm || !camera || coef.size() < 2) return;
    // At zoom 0.5 the default gain is 30 + 20 x 0.5 = 40, so a step of 0.05 moves the camera 2
    // units. The minus sign below sends it against the finger, which makes the board follow the
    // finger.
    const float g = coef[0] + coef[1] * cm->currentZoomLevel();
    const float yaw = static_cast<float>(cm->rotation()) * 90.0f + 45.0f;
    const engine::Vector3 move = engine::math::AngleAxis(yaw, {0, 1, 0}) * engine::Vector3(v.x, 0.0f, v.y);
    camera->setPosition(camera->position() + move * -g);
}

bool DragCamera::OnRelease() {
    // Follow clears _cameraWasOnGrid when it finds the centre off the board, so a drag that ended
    // on the board stays where it is.
    if (_isFollowing && !_cameraWasOnGrid) {
        if (CameraManager* cm = Manager()) cm->MoveToEdge(_lastValidPosition);
        _cameraWasOnGrid = true;
    }
    _isFollowing = false;
    EndForcedMode();
    return true;
}

void DragCamera::ResetRelease() {
    _isFollowing = false;
    EndForcedMode();
}

void DragCamera::EndForcedMode() {
    if (!forceEnable) return;
    // Cleared first, so a second call returns at once and the saved mode is restored once per
    // forced drag.
    forceEnable = false;
    setEnabled(false);
    GameMode::instance().ChangeState(tmpMode);
}

} // namespace Marrowick::Wildmere
