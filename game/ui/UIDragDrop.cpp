/*
 * Turns the pointer events of one menu button into either a tap, which steps through the offered
 * objects, or a new object handed to the drag code. OnPointerDown starts a timer; Update makes the
 * object once the hold time has passed, and OnPointerExit makes it when a drag leaves the button
 * first. Both go through CreatBuilding, which sets _justCreatOne to block a second object until
 * OnPointerUp clears it. After a hold, Update stores the object's layers in _layerPool, and
 * RestoreLayers hands them back on exit or release.
 */
#include "game/ui/UIDragDrop.h"

#include <cmath>
#include <functional>

#include "engine/assets/AssetCodec.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "game/audio/AudioLink.h"
#include "game/board/Decoration.h"
#include "game/board/GameMode.h"
#include "game/board/TouchEventManager.h"
#include "game/construction/DragOnGrid.h"

namespace Marrowick::Wildmere {

WM_REFLECT_RECORD(UIDragDrop::UIButtonDecoration, t.Field("buttonLogo", &UIDragDrop::UIButtonDecoration::buttonLogo);
                  t.Field("toSpawn", &UIDragDrop::UIButtonDecoration::toSpawn););
WM_REFLECT_COMPONENT(UIDragDrop, engine::Behaviour, t.Field("soundOnNewObjectState", &UIDragDrop::soundOnNewObjectState);
                     t.Field("buttonState", &UIDragDrop::buttonState); t.Field("buttonLogo", &UIDragDrop::buttonLogo);
                     t.Field("_timePressRequireBeforePop", &UIDragDrop::_timePressRequireBeforePop););

namespace {
constexpr float kSpawnDepth = 5.0f; // world units in front of the camera's near plane

/// Calls visit on `root` and every descendant, depth-first, parents first.
void Walk(engine::SceneObject& root, const std::function<void(engine::SceneObject&)>& visit) {
    visit(root);
    for (const auto& child : root.children()) Walk(*child, visit);
}
} // namespace

void UIDragDrop::AddState(std::shared_ptr<engine::Sprite> sprite, std::shared_ptr<engine::Prefab> item) {
    buttonState.push_back({std::move(sprite), std::move(item)});
}

void UIDragDrop::UpdateLogo() {
    if (!buttonLogo || _currentButtonState >= static_cast<int>(buttonState.size())) return;
    buttonLogo->sprite = buttonState[static_cast<std::size_t>(_currentButtonState)].buttonLogo;
}

void UIDragDrop::Awake() {
    _button = sceneObject().GetComponent<engine::Button>();
    if (!_button) _button = sceneObject().AddComponent<engine::Button>();
    // Each listener's id goes to a fixed slot, and OnDestroy must remove the same slot from the
    // same event.
    _listeners[0] = _button->onPointerDown.AddListener([this](const engine::PointerEventData&) { OnPointerDown(); });
    _listeners[1] = _button->onPointerUp.AddListener([this](const engine::PointerEventData&) { OnPointerUp(); });
    _listeners[2] = _button->onPointerExit.AddListener([this](const engine::PointerEventData&) { OnPointerExit(); });
    _listeners[3] = _button->onDrag.AddListener([this](const engine::PointerEventData&) { OnDrag(); });
}

// The listeners capture this, so they have to be unhooked before the component goes away.
void UIDragDrop::OnDestroy() {
    engine::Button* button = _button.get();
    if (!button) return;
    button->onPointerDown.RemoveListener(_listeners[0]);
    button->onPointerUp.RemoveListener(_listeners[1]);
    button->onPointerExit.RemoveListener(_listeners[2]);
    button->onDrag.RemoveListener(_listeners[3]);
}

void UIDragDrop::Start() {
    _currentButtonState = 0;
    UpdateLogo();
}

void UIDragDrop::OnPointerDown() {
    if (GameMode::instance().currentState() != GameMode::States::EditMode) {
        GameMode::instance().ChangeState(GameMode::States::EditMode);
    }
    _wasPressed = true;
    _timePressed = engine::Time::time();
}

void UIDragDrop::OnDrag() {
    if (_wasPressed) _wasDrag = true;
}

void UIDragDrop::Update() {
    // With the default 0.3 seconds, a press at time 10.0 makes the object in the first frame at or
    // after 10.3.
    if (_justCreatOne || !_wasPressed || engine::Time::time() < _timePressed + _timePressRequireBeforePop) return;
    _wasDrag = false;
    // Cleared before the attempt, so a state without a prefab is tried once per press and not
    // again in each frame.
    _wasPressed = false;
    engine::SceneObject* made = CreatBuilding();
    if (!made) return;
    _layerPool.clear();
    const int front = engine::LayerMask::NameToLayer("InFrontOfUI");
    Walk(*made, [this, front](engine::SceneObject& node) {
        // The layer is recorded even if "InFrontOfUI" does not exist, so RestoreLayers works the
        // same way in both cases.
        _layerPool.push_back(node.layer);
        if (front >= 0) node.layer = front;
    });
}

void UIDragDrop::OnPointerExit() {
    if (_wasDrag && !_justCreatOne) {
        CreatBuilding();
        // With the reference cleared, the coming OnPointerUp skips RestoreLayers.
        _lastCreated = nullptr; // no layer change in this case
        _wasDrag = false;
    } else if (_lastCreated) {
        RestoreLayers();
    }
}

void UIDragDrop::OnPointerUp() {
    _wasDrag = false;
    _wasPressed = false;
    // A press that made an object does not count as a tap, so the button stays on the same state.
    if (_justCreatOne) {
        _justCreatOne = false;
    } else if (buttonState.size() > 1) {
        // Wraps round: with three states the index goes 0, 1, 2 and back to 0. A button with a
        // single state neither steps nor plays the sound.
        _currentButtonState = (_currentButtonState + 1) % static_cast<int>(buttonState.size());
        AudioLink::Play(soundOnNewObjectState);
    }
    UpdateLogo();
    if (_lastCreated) RestoreLayers();
}

void UIDragDrop::RestoreLayers() {
    if (engine::SceneObject* made = _lastCreated.get()) {
        // Layers are matched to nodes by walk order alone, so the object's tree must keep its
        // shape between Update and this call. Nodes beyond the recorded count keep the layer they
        // have.
        Walk(*made, [this](engine::SceneObject& node) {
            if (_layerPool.empty()) return;
            node.layer = _layerPool.front();
            _layerPool.pop_front();
        });
    }
    _lastCreated = nullptr;
}

int UIDragDrop::OrientationForYaw(float yawDegrees) {
    // Halves to even, then a truncating division (0 for 45, 1 for 135, 3 for 359).
    return static_cast<int>(std::nearbyint(yawDegrees - 45.0f)) / 90;
}

engine::SceneObject* UIDragDrop::CreatBuilding() {
    // This exit and the one for a missing prefab come before _justCreatOne is set, so the release
    // that follows still counts as a tap.
    if (_currentButtonState >= static_cast<int>(buttonState.size())) return nullptr;
    const std::shared_ptr<engine::Prefab>& prefab = buttonState[static_cast<std::size_t>(_currentButtonState)].toSpawn;
    if (!prefab) return nullptr;
    _justCreatOne = true;
    engine::SceneObject* made = engine::Instantiate(*prefab);
    if (!made) return nullptr;
    made->setName(prefab->name());
    _lastCreated = made;
    GameMode::instance().ChangeState(GameMode::States::DragMode);
    if (const engine::Camera* camera = engine::Camera::main()) {
        engine::Vector3 screen = TouchEventManager::GetInputPosition();
        // The z given to ScreenToWorldPoint selects the near plane; the position is then pushed
        // kSpawnDepth further along the camera's forward direction.
        screen.z = camera->nearClipPlane;
        const engine::Transform& eye = camera->transform();
        made->transform().setPosition(camera->ScreenToWorldPoint(screen) + eye.forward() * kSpawnDepth);
        if (auto* decoration = made->GetComponent<Decoration>()) {
            decoration->Rotation(OrientationForYaw(eye.eulerAngles().y), true);
        }
    }
    auto* drag = made->GetComponent<DragOnGrid>();
    // The template and the touch are set before ForceDrag, so the drag starts with both in place.
    // An object may lack either component, and that step is then skipped.
    if (drag) drag->sourceTemplate = prefab;
    if (auto* touch = made->GetComponent<TouchableAndRelease>()) touch->ForceTouchRegister();
    if (drag) drag->ForceDrag();
    return made;
}

} // namespace Marrowick::Wildmere
