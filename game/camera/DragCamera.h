#pragma once
// DragCamera: pans the board camera with one finger, as a touch target of
// the board touch dispatcher. UIManager hands it the fingers that start on
// nothing touchable (ForceRegisterTouch), so it never needs a collider.
//
// While the finger moves, the camera follows it: a move of m screen widths
// pans by m x (coef[0] + coef[1] x zoom position) world units, turned to the
// view's quarter, so the board stays under the finger. Once the screen's
// centre leaves the board the pan slows (1 - curveDiffultie(d / distMaxFromGrid),
// half speed without a curve, d the distance from the last camera position
// with the board at the centre) and stops at distMaxFromGrid; lifting the
// finger glides the camera back there. A step of more than a tenth of the
// screen in one frame is dropped (a finger lifted and another put down).
//
// Enabled in PlayMode, EditMode and DragModeGUI. A drag that starts in
// another mode (the tool modes) switches to DragModeGUI for its duration and
// back to that mode however it ends. It moves nothing while the board camera
// runs a movement of its own.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/board/GameMode.h"
#include "game/board/TouchableAndRelease.h"

namespace Marrowick::Wildmere {

class CameraManager;

class DragCamera final : public TouchableAndRelease {
public:
    /// Pan gain: world units per screen width = coef[0] + coef[1] x zoom
    /// position (0..1). At least two entries; entry 2 is not read.
    std::vector<float> coef{30.0f, 20.0f, 10.0f};
    /// How far (world units) the camera may be dragged beyond the last
    /// position with the board at the screen's centre (> 0).
    float distMaxFromGrid = 5.0f;
    /// Resistance beyond the board: samples of a curve over 0..1, evenly
    /// spaced and read with linear interpolation; empty = none (half speed).
    std::vector<float> curveDiffultie;

    /// Takes the finger when the board camera is idle and the screen's centre
    /// is on the board. With the centre off the board it refuses and glides
    /// the camera so the nearest board point comes back to the centre.
    bool OnTouch() override;
    /// Glides back after a drag that ended off the board; true.
    bool OnRelease() override;
    /// The drag was cancelled (a second finger): it ends without a glide.
    void ResetRelease() override;

    /// Pans the camera by `v` screen fractions (x of the width, y of the
    /// height scaled by 1.25); ignored for a step above 0.1 or not a number.
    void MoveThrow(engine::Vector2 v);
    /// The resistance curve's value at `t` (clamped to 0..1).
    float CurveAt(float t) const;

    bool isFollowing() const { return _isFollowing; }
    const engine::Vector3& lastValidPosition() const { return _lastValidPosition; }

protected:
    void Start() override;
    void Update() override;

private:
    void Follow();
    void EndForcedMode();
    CameraManager* Manager() const;

    engine::Vector3 _lastHit{0, 0, 0};
    bool _isFollowing = false;
    bool _cameraWasOnGrid = true;
    engine::Ref<CameraManager> _cameraManager;
    bool forceEnable = false;
    GameMode::States tmpMode = GameMode::States::PlayMode;
    engine::Vector3 _lastValidPosition{0, 0, 0};
};

} // namespace Marrowick::Wildmere
