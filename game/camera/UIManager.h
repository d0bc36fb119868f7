#pragma once
// UIManager: turns the raw touches into board-camera movement, on the main
// camera beside CameraManager.
//
// Every frame (Update), the gesture step: with two or more fingers down, the
// vector d from the second-last to the last finger is compared with a
// baseline taken when the number of fingers changed. Spreading past
// distanceInPercentBeforeZoomIn percent of the baseline's length zooms in,
// pinching below distanceInPercentBeforeZoomOut zooms out, otherwise a twist
// of more than angleBeforeRotation degrees turns the view by a quarter (the
// board follows the fingers). The baseline is reset after every request,
// accepted or not, so each step needs a fresh spread, pinch or twist. A
// change in the number of fingers resets the baseline and cancels every
// board touch (a camera drag ends).
//
// After all updates (LateUpdate), the hand-off step: a single finger that
// has just gone down (or that remains when the second one lifts) on nothing
// touchable is handed to the camera drag at once; in the tool modes (paint,
// delete, drawing) only a finger beside the board is. A finger on an object
// or over the interface is deferred: it becomes a camera drag later only if
// it stays within distanceLimitDrag pixels of where it went down and no
// object took it (outside the tool modes).
//
// Needs: the board touch dispatcher (TouchEventManager::instance()) and the
// board camera on the same object. Screen positions are pixels, origin
// bottom-left.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Marrowick::Wildmere {

class CameraManager;
class DragCamera;

class UIManager final : public engine::Behaviour {
public:
    // --- Settings (scene data) ---
    /// Twist needed for a quarter turn, degrees (0..180).
    float angleBeforeRotation = 35.0f;
    /// Finger distance, percent of the baseline, above which the camera zooms in.
    float distanceInPercentBeforeZoomIn = 125.0f;
    /// Percentage below which it zooms out.
    float distanceInPercentBeforeZoomOut = 80.0f;
    /// A deferred press becomes a camera drag only within this distance (pixels).
    float distanceLimitDrag = 10.0f;
    /// The camera drag touch target.
    engine::Ref<DragCamera> dragCamera;

    /// Baseline vector between the two fingers, pixels.
    engine::Vector2 originalAngle() const { return _originalAngle; }
    /// Number of fingers seen when the hand-off step last counted them.
    int previousTouchQt() const { return _previousTouchQt; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void GestureStep();
    /// Compares the fingers' vector `d` with the baseline; asks the camera for one step.
    void CompareWithBaseline(engine::Vector2 d);
    void HandOffStep();
    void StartCameraDrag();

    engine::Ref<CameraManager> _camManager;
    engine::Vector2 _originalAngle{0, 0};
    float lastTouchBegin = -1.0f;
    int _previousTouchQt = 0;
    engine::Vector2 _lastPosition_1{0, 0};
    engine::Vector2 originalMousePosition{0, 0};
};

} // namespace Marrowick::Wildmere
