#pragma once
// CameraManager: every scripted movement of the board camera, on the main
// camera (an orthographic camera looking down at the board at a slant).
//
// Movements: the opening zoom of a level, stepwise zoom in and out, quarter
// turns about the vertical axis, the change of pitch between the edit and the
// play framing, and glides back over the board after a camera drag. One
// movement runs at a time, chosen by st(); at most one pitch change waits
// behind it. Other components ask st() before moving the camera themselves.
//
// Usual order: DelayStart() once the board is built (BoardHooks; opening zoom);
// then ZoomIn/ZoomOut, TurnClockSide/TurnUnClockSide (gestures, buttons and
// the desktop keys Q/R and +/-), RotationEdit/RotationPlay (mode switches) and
// MoveToEdge (camera drag), each advanced once per frame in Update.
//
// Units: positions in world units, angles in degrees (a positive turn about
// the up axis is clockwise seen from above), speeds per second of scaled time.
// Scene setup expected: the camera object is tagged "MainCamera", the board's
// collider lies on the layer named "Grid".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SceneObject;
struct RaycastHit;
} // namespace engine

namespace Marrowick::Wildmere {

class CameraManager final : public engine::Behaviour {
public:
    enum class EStatus : std::int32_t {
        Waiting = 0,      // idle; new movements may start
        Zooming = 1,      // zoom step
        Turning = 2,      // quarter turn
        Moving = 3,       // not entered
        Tracking = 4,     // not entered
        ZoomingIntro = 5, // opening zoom of a level
        RotatingX = 6,    // change of pitch
        MoveToEdge = 7,   // glide to a point
    };

    /// Length of the rays cast through the screen's centre, world units.
    static constexpr float kCentreRayLength = 100.0f;

    // --- Settings (scene data) ---
    /// The object carrying the sound listener; moved during zoom steps.
    engine::Ref<engine::SceneObject> audioListener;
    /// The board's four edge colliders: entries r and (r + 1) mod 4 take part
    /// in ray casts at orientation r (the others sit on "Ignore Raycast").
    std::vector<engine::Ref<engine::SceneObject>> colliderGridDelimitor;
    /// Degrees per second of a quarter turn (> 0).
    float angularSpeed = 2.0f;
    /// Orthographic sizes (half the view's height, world units): [0] zoomed
    /// out (the opening framing), [1] zoomed in. At least two entries.
    std::vector<float> cameraZoomLevel{9.0f, 5.0f};
    /// Rate of the opening zoom: it lasts 1 / zoomInitSpeed seconds.
    float zoomInitSpeed = 1.0f;
    /// Step of one zoom request on the 0..1 zoom scale (2: straight to the other end).
    float zoomSpeed = 2.0f;
    /// Orthographic size at which the opening zoom starts.
    float zoomInit = 12.0f;
    /// Camera pitch in the edit and the play framing, degrees.
    float cameraOrientationX_Edit = 45.0f;
    float cameraOrientationX_Play = 20.0f;
    /// Degrees per second of a pitch change.
    float cameraOrientationX_Speed = 5.0f;
    /// Rate of a glide: it lasts 1 / cameraSpeedToEdge seconds.
    float cameraSpeedToEdge = 5.0f;

    /// The board camera, once DelayStart has run; null before and once destroyed.
    static CameraManager* instance() { return _instance.get(); }
    /// The running movement.
    EStatus st() const { return _status; }
    /// Clockwise quarter turns since the level's opening view, 0..3.
    int rotation() const { return _rotation; }
    /// Zoom scale 0..1: 1 = cameraZoomLevel[0] (out), 0 = cameraZoomLevel[1] (in).
    float currentZoomLevel() const { return _zoomPosition; }
    /// Factor (>= 1) applied to zoomInit and every cameraZoomLevel, taken at
    /// DelayStart so that the zoomed-out view shows the board's whole width
    /// on the screen's shape (portrait screens get a larger size).
    float zoomFit() const { return _zoomFit; }
    /// The factor for a camera with `aspect` (width / height) looking at the
    /// board along yaw `yawDegrees`, for a zoomed-out size `outSize`.
    static float ZoomFitFor(float aspect, float yawDegrees, float outSize);

    /// Prepares the camera for a new board and starts the opening zoom.
    void DelayStart();
    /// One zoom step in or out; ignored unless Waiting or Zooming, or already at the end.
    void ZoomIn();
    void ZoomOut();
    /// A quarter turn clockwise / the other way; ignored unless Waiting.
    void TurnClockSide();
    void TurnUnClockSide();
    /// Starts a quarter turn (isRevers: the other way than clockwise); ignored
    /// unless Waiting; refused with a log when the screen's centre misses the board.
    void NextOrientation(bool isRevers);
    /// Changes the pitch to `destination` degrees (0..90); queued behind a running movement.
    void RotationX(float destination);
    void RotationEdit();
    void RotationPlay();
    /// Glides the camera to the world point `lastValidPosition`; always
    /// accepted, replacing the running movement: a quarter turn it
    /// interrupts is finished at once, a pitch change stops where it is.
    void MoveToEdge(engine::Vector3 lastValidPosition);
    /// Whether the ray through the screen's centre meets the board; false
    /// without a main camera.
    bool IsFloorNextToCenter() const;
    /// Ends the running movement: starts the queued one, else back to Waiting.
    void NextStatus();

    /// The status's name ("Waiting"), for logs and the state dump.
    static std::string Name(EStatus status);

protected:
    void Update() override;

private:
    static inline engine::Ref<CameraManager> _instance;

    bool CastCentreRay(int layerMask, engine::RaycastHit& hit) const;
    void SetEdgeLayer(int index, int layer);
    void StartZoomStep(float target);
    void UpdateZoomIntro(float dt);
    void UpdateZoom(float dt);
    void UpdateTurn(float dt);
    void FinishTurn();
    void UpdateRotationX(float dt);
    void FinishPitch();
    void Pitch(float degrees);
    void UpdateMoveToEdge(float dt);
    float ZoomLevel(std::size_t index) const;

    EStatus _status = EStatus::Waiting;
    EStatus _nextSatus = EStatus::Waiting;
    int _rotation = 0;
    /// Degrees still to turn in the current quarter turn (signed), and the
    /// turn's sense: +1 clockwise, -1 the other way.
    float rotationTarget = -1.0f;
    float rotationOrientation = 1.0f;
    /// Pivot of the current pitch change (and of the last quarter turn).
    engine::Vector3 targetTurnAround{0, 0, 0};
    /// The running quarter turn's own pivot and starting pose, so that a pitch
    /// request cannot move its pivot and it ends on the exact quarter.
    engine::Vector3 _turnPivot{0, 0, 0};
    engine::Vector3 _turnStartPosition{0, 0, 0};
    engine::Quaternion _turnStartRotation{1, 0, 0, 0};
    /// The camera's yaw at DelayStart; every turn ends on it plus a multiple of 90.
    float _openingYaw = 0.0f;

    float _zoomFit = 1.0f;
    float _zoomPosition = 0.0f;
    float _zoomPositionObjInit = 0.0f;
    float _zoomPositionObj = 0.0f;
    engine::Vector3 _zoomStandardPosition{0, 0, 0};
    engine::Vector3 _zoomPositionInit{0, 0, 0};
    engine::Vector3 _zoomPositionDest{0, 0, 0};

    float cameraOrientationX_Destination = 0.0f;
    float cameraOrientationX_Origin = 0.0f;
    float cameraOrientationX_Dist = 0.0f;

    engine::Vector3 _initCameraPosition{0, 0, 0};
    engine::Vector3 _destCameraPosition{0, 0, 0};
    float _t = 0.0f;
    int _layerMask = 0;
};

} // namespace Marrowick::Wildmere
