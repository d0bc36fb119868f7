#pragma once
// UIDragDrop: an object button of the build menu. It offers one or more
// placeable objects (states), shows the current one's icon, moves to the
// next state on a tap, and makes the current object when the finger stays
// on the button for _timePressRequireBeforePop seconds (game time) or drags
// off it. The new object appears under the finger (turned to the camera's
// quarter), takes the finger's touch and starts dragging, so the same
// gesture carries it over the board. While the finger is still on the
// button after a hold, the object is drawn in front of the menu (layer
// "InFrontOfUI"); it gets its own layers back when the finger leaves the
// button or lifts. It hears the finger through the Button on its object.
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class SoundClip;
class Sprite;
struct Prefab;
} // namespace engine

namespace Marrowick::Wildmere {

class UIDragDrop : public engine::Behaviour {
public:
    struct UIButtonDecoration {
        std::shared_ptr<engine::Sprite> buttonLogo;
        std::shared_ptr<engine::Prefab> toSpawn;
    };

    std::shared_ptr<engine::SoundClip> soundOnNewObjectState;
    std::vector<UIButtonDecoration> buttonState;
    engine::Ref<engine::Image> buttonLogo;
    int _currentButtonState = 0;
    bool _wasDrag = false;
    bool _wasPressed = false;
    /// Game time (seconds) the finger went down.
    float _timePressed = 0;
    float _timePressRequireBeforePop = 0.3f;
    /// The object made by this press, while its layers are changed.
    engine::Ref<engine::SceneObject> _lastCreated;
    bool _justCreatOne = false;

    /// Appends a state.
    void AddState(std::shared_ptr<engine::Sprite> sprite, std::shared_ptr<engine::Prefab> item);
    /// Shows the current state's sprite in buttonLogo.
    void UpdateLogo();
    /// Makes the current state's object under the finger and hands it the touch.
    engine::SceneObject* CreatBuilding();
    /// Quarter turns for a camera yaw (degrees): round(yaw - 45) / 90, truncated.
    static int OrientationForYaw(float yawDegrees);

    /// The pointer events of the button, which relays them from its object's
    /// engine Button (added when missing).
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerExit();
    void OnDrag();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RestoreLayers();
    engine::Ref<engine::Button> _button;
    int _listeners[4] = {0, 0, 0, 0};
    std::deque<int> _layerPool;
};

} // namespace Marrowick::Wildmere
