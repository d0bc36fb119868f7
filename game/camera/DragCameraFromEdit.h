#pragma once
// DragCameraFromEdit: pans the board camera while the finger that drags an
// object nears a screen edge, so an object can be carried across a board
// larger than the view. Enabled only in DragMode (an object is dragged).
//
// screenOffset is the inner rectangle (fractions of the screen, turned into
// pixels at start): inside it nothing moves; between it and the screen's
// edge the speed grows from 0 at the rectangle to 1 at the edge, on each
// axis. The camera moves by (horizontal, 0, vertical) x speed world units per
// frame, turned by its own yaw, and the step is taken back when it would
// leave the screen's centre off the board. Nothing moves while the finger
// is over an interface element (still on the menu it took the object from).
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/board/GameState.h"

namespace engine {
class Camera;
}

namespace Marrowick::Wildmere {

class CameraManager;

class DragCameraFromEdit final : public GameState {
public:
    /// Inner rectangle (x, y, width, height) as fractions of the screen.
    engine::Vector4 screenOffset{0.12f, 0.12f, 0.76f, 0.76f};
    /// World units per frame at full speed.
    float speed = 0.25f;

    /// Speed on one axis for a finger at `a` pixels, with the inner band
    /// [low, high] of a screen `size` pixels long: -1..0 below, 0..1 above.
    static float EdgeSpeed(float a, float low, float high, float size);

    /// The inner rectangle in pixels, once started.
    const engine::Vector4& screenRect() const { return _screenRect; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<CameraManager> zoomLevel;
    engine::Ref<engine::Camera> mainCam;
    engine::Vector4 _screenRect{0, 0, 0, 0};
};

} // namespace Marrowick::Wildmere
