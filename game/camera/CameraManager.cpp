#include "game/camera/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "game/board/BoardHooks.h"
#include "game/board/GameSettings.h"
#include "game/board/Grid.h"

namespace Marrowick::Wildmere {

WM_REFLECT_ENUM(CameraManager::EStatus,
                {{"Waiting", CameraManager::EStatus::Waiting},
                 {"Zooming", CameraManager::EStatus::Zooming},
                 {"Turning", CameraManager::EStatus::Turning},
                 {"Moving", CameraManager::EStatus::Moving},
                 {"Tracking", CameraManager::EStatus::Tracking},
                 {"ZoomingIntro", CameraManager::EStatus::ZoomingIntro},
                 {"RotatingX", CameraManager::EStatus::RotatingX},
                 {"MoveToEdge", CameraManager::EStatus::MoveToEdge}});

WM_REFLECT_COMPONENT(CameraManager, engine::Behaviour,
                     t.Field("audioListener", &CameraManager::audioListener);
                     t.Field("colliderGridDelimitor", &CameraManager::colliderGridDelimitor);
                     t.Field("angularSpeed", &CameraManager::angularSpeed);
                     t.Field("cameraZoomLevel", &CameraManager::cameraZoomLevel);
                     t.Field("zoomInitSpeed", &CameraManager::zoomInitSpeed);
                     t.Field("zoomSpeed", &CameraManager::zoomSpeed);
                     t.Field("zoomInit", &CameraManager::zoomInit);
                     t.Field("cameraOrientationX_Edit", &CameraManager::cameraOrientationX_Edit);
                     t.Field("cameraOrientationX_Play", &CameraManager::cameraOrientationX_Play);
                     t.Field("cameraOrientationX_Speed", &CameraManager::cameraOrientationX_Speed);
                     t.Field("cameraSpeedToEdge", &CameraManager::cameraSpeedToEdge);
                     t.Message("DelayStart", &CameraManager::DelayStart);
                     t.Message("ZoomIn", &CameraManager::ZoomIn);
                     t.Message("ZoomOut", &CameraManager::ZoomOut);
                     t.Message("TurnClockSide", &CameraManager::TurnClockSide);
                     t.Message("TurnUnClockSide", &CameraManager::TurnUnClockSide);
                     t.Message("NextOrientation", &CameraManager::NextOrientation);
                     t.Message("RotationX", &CameraManager::RotationX);
                     t.Message("RotationEdit", &CameraManager::RotationEdit);
                     t.Message("RotationPlay", &CameraManager::RotationPlay);
                     t.Message("MoveToEdge", &CameraManager::MoveToEdge);
                     t.Message("NextStatus", &CameraManager::NextStatus););

namespace {

constexpr const char* kNoFloor = "Error, can't find floor";
/// Room left beside the board's corners in the fitted opening view.
constexpr float kFitMargin = 1.04f;
const engine::Vector3 kUp{0, 1, 0};

float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

engine::Vector3 Lerp(const engine::Vector3& from, const engine::Vector3& to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// A quarter turn of a horizontal offset about the up axis, exact in floats
// (clockwise seen from above maps +z to +x).
engine::Vector3 QuarterTurn(const engine::Vector3& v, bool clockwise) {
    return clockwise ? engine::Vector3(v.z, v.y, -v.x) : engine::Vector3(-v.z, v.y, v.x);
}

engine::Vector3 BoardCentre() {
    const Grid* grid = Grid::instance();
    return grid ? grid->transform().position() : engine::Vector3(0, 0, 0);
}

// A newly built board starts the opening zoom of the main camera's manager.
void StartBoardCamera() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    if (auto* manager = camera->GetComponent<CameraManager>()) manager->DelayStart();
}
// Space toggles edit mode on the board; the view follows as with E and G.
void FollowEditToggle(bool editing) {
    CameraManager* camera = CameraManager::instance();
    if (!camera) return;
    if (editing) camera->RotationEdit();
    else camera->RotationPlay();
}

[[maybe_unused]] const bool kBoardBuiltHooked = (BoardHooks::onBoardBuilt = &StartBoardCamera, true);
[[maybe_unused]] const bool kEditToggleHooked = (BoardHooks::onEditToggled = &FollowEditToggle, true);

} // namespace

// The board's half-width across the screen is the largest projection of a
// corner on the view's horizontal right axis; the orthographic size shows
// size x aspect of it on each side.
float CameraManager::ZoomFitFor(float aspect, float yawDegrees, float outSize) {
    if (aspect <= 0.0f || outSize <= 0.0f) return 1.0f;
    const float half = GameSettings::boardGameLineSize() * 0.5f;
    const float yaw = yawDegrees * engine::math::kDegToRad;
    const float across = half * (std::abs(std::cos(yaw)) + std::abs(std::sin(yaw)));
    return std::max(1.0f, across * kFitMargin / (aspect * outSize));
}

float CameraManager::ZoomLevel(std::size_t index) const { return cameraZoomLevel[index] * _zoomFit; }

std::string CameraManager::Name(EStatus status) { return engine::reflect::EnumNames<EStatus>::Name(status); }

bool CameraManager::CastCentreRay(int layerMask, engine::RaycastHit& hit) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 centre(static_cast<float>(camera->pixelWidth()) * 0.5f,
                                 static_cast<float>(camera->pixelHeight()) * 0.5f, 0.0f);
    return engine::Physics::Raycast(camera->ScreenPointToRay(centre), hit, kCentreRayLength, layerMask);
}

void CameraManager::SetEdgeLayer(int index, int layer) {
    if (index >= static_cast<int>(colliderGridDelimitor.size())) return;
    if (engine::SceneObject* edge = colliderGridDelimitor[static_cast<std::size_t>(index)].get()) edge->layer = layer;
}

void CameraManager::NextStatus() {
    if (_nextSatus != EStatus::Waiting) {
        _status = _nextSatus;
        _nextSatus = EStatus::Waiting;
    } else {
        _status = EStatus::Waiting;
    }
}

void CameraManager::DelayStart() {
    _rotation = 0;
    _zoomPosition = 0.0f;
    SetEdgeLayer(0, engine::LayerMask::kDefault);
    SetEdgeLayer(1, engine::LayerMask::kDefault);
    SetEdgeLayer(2, engine::LayerMask::kIgnoreRaycast);
    SetEdgeLayer(3, engine::LayerMask::kIgnoreRaycast);
    _zoomFit = 1.0f;
    if (engine::Camera* camera = engine::Camera::main()) {
        camera->orthographic = true;
        if (!cameraZoomLevel.empty()) {
            _zoomFit = ZoomFitFor(camera->aspect(), transform().eulerAngles().y, cameraZoomLevel[0]);
            camera->orthographicSize = ZoomLevel(0);
        }
    }
    _layerMask = engine::LayerMask::GetMask({"Grid"});
    _zoomStandardPosition = transform().position() - BoardCentre();
    _openingYaw = transform().eulerAngles().y;
    engine::RaycastHit hit;
    if (!CastCentreRay(_layerMask, hit)) engine::Log::Error(kNoFloor);
    _status = EStatus::ZoomingIntro;
    _instance = this;
}

void CameraManager::Update() {
    const float dt = engine::Time::deltaTime();
    switch (_status) {
    case EStatus::ZoomingIntro: UpdateZoomIntro(dt); break;
    case EStatus::Zooming: UpdateZoom(dt); break;
    case EStatus::Turning: UpdateTurn(dt); break;
    case EStatus::RotatingX: UpdateRotationX(dt); break;
    case EStatus::MoveToEdge: UpdateMoveToEdge(dt); break;
    default: break;
    }
}

// --- Zoom ---

void CameraManager::UpdateZoomIntro(float dt) {
    _zoomPosition += dt * zoomInitSpeed;
    engine::Camera* camera = engine::Camera::main();
    if (camera && !cameraZoomLevel.empty()) {
        camera->orthographicSize = engine::math::SmoothStep(zoomInit * _zoomFit, ZoomLevel(0), _zoomPosition);
    }
    if (_zoomPosition >= 1.0f) {
        NextStatus();
        _zoomPosition = 1.0f;
    }
}

void CameraManager::ZoomIn() {
    if ((_status != EStatus::Waiting && _status != EStatus::Zooming) || _zoomPosition <= 0.0f) return;
    StartZoomStep(std::max(0.0f, _zoomPosition - zoomSpeed));
}

void CameraManager::ZoomOut() {
    if ((_status != EStatus::Waiting && _status != EStatus::Zooming) || _zoomPosition >= 1.0f) return;
    StartZoomStep(std::min(1.0f, _zoomPosition + zoomSpeed));
}

void CameraManager::StartZoomStep(float target) {
    _status = EStatus::Zooming;
    _zoomPositionObjInit = _zoomPosition;
    _zoomPositionObj = target;
    _t = 0.0f;
    _zoomPositionInit = transform().position();
    _zoomPositionDest = _zoomPositionInit + _zoomStandardPosition * (_zoomPositionObj - _zoomPositionObjInit);
}

// Only the orthographic size and the listener change; the camera stays put.
void CameraManager::UpdateZoom(float dt) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || cameraZoomLevel.size() < 2) return;
    _t += dt * 10.0f;
    _zoomPosition = Lerp(_zoomPositionObjInit, _zoomPositionObj, _t);
    camera->orthographicSize = Lerp(ZoomLevel(1), ZoomLevel(0), _zoomPosition);
    if (engine::SceneObject* listener = audioListener.get()) {
        listener->transform().setPosition(Lerp(_zoomPositionInit, _zoomPositionDest, _t));
    }
    if (_t >= 1.0f) NextStatus();
}

// --- Quarter turns ---

void CameraManager::TurnClockSide() { NextOrientation(false); }

void CameraManager::TurnUnClockSide() { NextOrientation(true); }

void CameraManager::NextOrientation(bool isRevers) {
    if (!engine::Camera::main() || _status != EStatus::Waiting) return;
    engine::RaycastHit hit;
    if (!CastCentreRay(_layerMask, hit)) {
        engine::Log::Error(kNoFloor);
        return;
    }
    targetTurnAround = hit.point;
    _turnPivot = hit.point;
    _turnStartPosition = transform().position();
    _turnStartRotation = transform().rotation();
    const float c = isRevers ? -1.0f : 1.0f;
    rotationTarget = c * 90.0f;
    rotationOrientation = c;

    const int r = _rotation;
    if (isRevers) {
        SetEdgeLayer((r + 1) % 4, engine::LayerMask::kIgnoreRaycast);
        SetEdgeLayer((r + 3) % 4, engine::LayerMask::kDefault);
        _rotation = (r + 3) % 4;
    } else {
        SetEdgeLayer(r, engine::LayerMask::kIgnoreRaycast);
        SetEdgeLayer((r + 2) % 4, engine::LayerMask::kDefault);
        _rotation = (r + 1) % 4;
    }
    _status = EStatus::Turning;
}

void CameraManager::UpdateTurn(float dt) {
    float step = angularSpeed * dt * rotationOrientation;
    rotationTarget -= step;
    if (rotationOrientation * rotationTarget < 0.0f) {
        FinishTurn();
        NextStatus();
        return;
    }
    transform().RotateAround(_turnPivot, kUp, step);
}

// The last step lands on the exact quarter: position turned from the turn's
// start about its pivot, yaw the opening yaw plus a multiple of 90 degrees,
// so many turns never drift.
void CameraManager::FinishTurn() {
    const bool clockwise = rotationOrientation > 0.0f;
    engine::Transform& t = transform();
    t.setPosition(_turnPivot + QuarterTurn(_turnStartPosition - _turnPivot, clockwise));
    engine::Vector3 euler = engine::math::ToEuler(_turnStartRotation);
    euler.y = engine::math::WrapDegrees(_openingYaw + 90.0f * static_cast<float>(_rotation));
    t.setRotation(engine::math::FromEuler(euler));
    rotationTarget = 0.0f;
}

// --- Pitch ---

void CameraManager::RotationEdit() { RotationX(cameraOrientationX_Edit); }

void CameraManager::RotationPlay() { RotationX(cameraOrientationX_Play); }

void CameraManager::RotationX(float destination) {
    if (_status != EStatus::Waiting) _nextSatus = EStatus::RotatingX;
    else _status = EStatus::RotatingX;
    cameraOrientationX_Destination = destination;
    cameraOrientationX_Origin = transform().eulerAngles().x;
    cameraOrientationX_Dist = 0.0f;
    engine::RaycastHit hit;
    if (CastCentreRay(engine::LayerMask::kDefaultRaycastLayers, hit)) targetTurnAround = hit.point;
}

// Turns the rest of the way and records the change as complete, so that a
// change queued with the same request (RotationX while RotatingX) finds
// nothing left to turn instead of turning the last bit twice.
void CameraManager::FinishPitch() {
    const float span = cameraOrientationX_Destination - cameraOrientationX_Origin;
    const float sign = span >= 0.0f ? 1.0f : -1.0f;
    Pitch((std::abs(span) - std::abs(cameraOrientationX_Dist)) * sign);
    cameraOrientationX_Dist = span;
}

void CameraManager::UpdateRotationX(float dt) {
    const float span = cameraOrientationX_Destination - cameraOrientationX_Origin;
    const float sign = span >= 0.0f ? 1.0f : -1.0f;
    const float step = dt * cameraOrientationX_Speed * sign;
    if (std::abs(cameraOrientationX_Dist + step) > std::abs(span)) {
        FinishPitch();
        NextStatus();
        return;
    }
    cameraOrientationX_Dist += step;
    Pitch(step);
}

void CameraManager::Pitch(float degrees) {
    engine::Transform& t = transform();
    t.RotateAround(targetTurnAround, t.right(), degrees);
}

// --- Glide ---

// A glide replaces the running movement. A quarter turn or pitch change it
// interrupts is completed first: left half-way, the view's yaw would no
// longer match rotation() (which the edge colliders and the camera drag rely
// on), or the framing would stay between edit and play.
// The glide replaces the running movement. A turn still lands on its
// quarter (the view keeps to quarters); a pitch change stops where it is.
void CameraManager::MoveToEdge(engine::Vector3 lastValidPosition) {
    if (_status == EStatus::Turning) FinishTurn();
    _destCameraPosition = lastValidPosition;
    _initCameraPosition = transform().position();
    _t = 0.0f;
    _status = EStatus::MoveToEdge;
}

void CameraManager::UpdateMoveToEdge(float dt) {
    _t += cameraSpeedToEdge * dt;
    transform().setPosition(Lerp(_initCameraPosition, _destCameraPosition, _t));
    if (_t >= 1.0f) NextStatus();
}

bool CameraManager::IsFloorNextToCenter() const {
    engine::RaycastHit hit;
    return CastCentreRay(_layerMask, hit);
}

} // namespace Marrowick::Wildmere
