/*
 * Touches are processed in two passes per frame that share _previousTouchQt. The pass in Update
 * compares the last two fingers with a stored baseline and asks the camera for zoom or turn steps.
 * The pass in LateUpdate decides whether a single finger becomes a camera drag, and it alone
 * writes the count. Update therefore still sees the older count and can tell that a finger was
 * added or lifted.
 */
#include "game/camera/UIManager.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Registrar.h"
#include "game/board/GameMode.h"
#include "game/board/TouchEventManager.h"
#include "game/camera/CameraManager.h"
#include "game/camera/DragCamera.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(UIManager, engine::Behaviour,
                     t.Field("angleBeforeRotation", &UIManager::angleBeforeRotation);
                     t.Field("distanceInPercentBeforeZoomIn", &UIManager::distanceInPercentBeforeZoomIn);
                     t.Field("distanceInPercentBeforeZoomOut", &UIManager::distanceInPercentBeforeZoomOut);
                     t.Field("distanceLimitDrag", &UIManager::distanceLimitDrag);
                     t.Field("dragCamera", &UIManager::dragCamera););

namespace {

engine::Vector2 TouchPosition(int index) {
    const engine::ScreenPoint p = engine::Input::GetTouch(index).position;
    return {p.x, p.y};
}

engine::Vector2 SingleTouchPosition() {
    const engine::Vector3 p = TouchEventManager::GetInputPosition();
    return {p.x, p.y};
}

bool IsToolMode() {
    const GameMode::States mode = GameMode::instance().currentState();
    return mode == GameMode::States::PaintMode || mode == GameMode::States::DeleteMode ||
           mode == GameMode::States::DrawingMode;
}

// The unsigned angle between two vectors, degrees.
float AngleBetween(engine::Vector2 a, engine::Vector2 b) {
    // Cross and dot are the sine and cosine of the angle, both scaled by the two lengths, so atan2
    // needs no normalised input. For a = (1, 0) and b = (0, 2) they are 2 and 0, which gives 90
    // degrees.
    const float cross = a.x * b.y - a.y * b.x;
    const float dot = a.x * b.x + a.y * b.y;
    return std::abs(std::atan2(cross, dot)) * engine::math::kRadToDeg;
}

} // namespace

void UIManager::Start() { _camManager = sceneObject().GetComponent<CameraManager>(); }

void UIManager::Update() { GestureStep(); }

void UIManager::LateUpdate() { HandOffStep(); }

void UIManager::GestureStep() {
    const int count = engine::Input::touchCount();
    if (count >= 2) {
        const engine::Vector2 d = TouchPosition(count - 1) - TouchPosition(count - 2);
        // An equal count means the same number of fingers as at the last hand-off, so the baseline
        // still applies. Otherwise the current vector becomes the baseline and no step is
        // requested in this frame.
        if (_previousTouchQt == count) {
            CompareWithBaseline(d);
        } else {
            _originalAngle = d;
            if (TouchEventManager* touches = TouchEventManager::instance()) touches->ReleaseAll();
        }
    }
    // Stored before LateUpdate runs, so a press deferred there in the same frame starts from this
    // position.
    _lastPosition_1 = SingleTouchPosition();
}

void UIManager::CompareWithBaseline(engine::Vector2 d) {
    CameraManager* camera = _camManager.get();
    const float baseline = glm::length(_originalAngle);
    // Two fingers that went down on one point give no baseline to compare
    // with; the first frame they are apart becomes it.
    if (baseline <= 0.0f) {
        _originalAngle = d;
        return;
    }
    // With a baseline of 200 pixels and the default limits, 260 pixels gives 130 and zooms in,
    // while 150 gives 75 and zooms out. Anything from 80 to 125 falls through to the twist test,
    // so one call never both zooms and turns.
    const float r = glm::length(d) / baseline * 100.0f;
    if (r > distanceInPercentBeforeZoomIn) {
        if (camera) camera->ZoomIn();
    } else if (r < distanceInPercentBeforeZoomOut) {
        if (camera) camera->ZoomOut();
    } else if (glm::length(d) > 0.0f && AngleBetween(d, _originalAngle) > angleBeforeRotation) {
        const engine::Vector2 dn = glm::normalize(d);
        const engine::Vector2 on = glm::normalize(_originalAngle);
        // The sign tells the direction of the twist. With y pointing up, a baseline of (1, 0) and
        // fingers now at (0, 1) give z = -1: the fingers turned counter-clockwise and
        // TurnClockSide is called.
        const float z = dn.x * on.y - dn.y * on.x;
        if (camera) {
            if (z < 0.0f) camera->TurnClockSide();
            else camera->TurnUnClockSide();
        }
    } else {
        // Leaving early keeps the old baseline, so a slow gesture adds up over many frames until
        // it passes a limit.
        return;
    }
    _originalAngle = d;
}

void UIManager::HandOffStep() {
    TouchEventManager* touches = TouchEventManager::instance();
    if (!touches) return;
    const int count = engine::Input::touchCount();
    const bool tool = IsToolMode();
    // The second condition catches the step from two fingers to one, where the remaining finger
    // did not just go down.
    if (TouchEventManager::IsInputDown() || (_previousTouchQt == 2 && count == 1)) {
        if (tool && !touches->hitSomething() && !touches->touchGrid) {
            StartCameraDrag();
        } else if (touches->touchingADragable || tool || touches->hitSomethingEnable() ||
                   TouchEventManager::IsPointerOverGameObject()) {
            // A positive lastTouchBegin marks a deferred press, and -1 means none is waiting. Only
            // its sign is tested below.
            lastTouchBegin = engine::Time::time();
            originalMousePosition = _lastPosition_1;
        } else {
            StartCameraDrag();
        }
        // Counted here too: the finger left by a lifted second finger starts
        // one drag, not a new one every frame while it stays down.
        _previousTouchQt = count;
    } else if (TouchEventManager::IsInputUp() || touches->touchingADragable) {
        lastTouchBegin = -1.0f;
    } else {
        if (lastTouchBegin > 0.0f && glm::length(SingleTouchPosition() - originalMousePosition) < distanceLimitDrag &&
            !touches->touchingADragable && !touches->hitSomethingEnable() && !tool) {
            StartCameraDrag();
        }
        _previousTouchQt = count;
    }
}

// Callers must have checked that the dispatcher exists. Releasing comes first because it cancels
// every board touch, which would include the drag registered on the next line.
void UIManager::StartCameraDrag() {
    TouchEventManager* touches = TouchEventManager::instance();
    touches->ReleaseAll();
    touches->ForceRegisterTouch(dragCamera.get(), true);
    lastTouchBegin = -1.0f;
}

} // namespace Marrowick::Wildmere
