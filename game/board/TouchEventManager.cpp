#include "game/board/TouchEventManager.h"

#include <algorithm>

#include "engine/core/LiveSnapshot.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/board/BoardHooks.h"
#include "game/board/TouchableAndRelease.h"

namespace Marrowick::Wildmere {

WM_REFLECT_COMPONENT(TouchEventManager, engine::Behaviour,
                     t.Field("layerMask", &TouchEventManager::layerMask);
                     t.Message("ReleaseAll", &TouchEventManager::ReleaseAll););

namespace {
constexpr float kTouchRayLength = 100.0f;
const char* const kBoardObjectName = "Grid";

// The single touch of the frame, or null with no finger or with several.
const engine::Touch* SingleTouch() {
    return engine::Input::touchCount() == 1 ? &engine::Input::GetTouch(0) : nullptr;
}

bool HasPhase(engine::TouchPhase phase, std::initializer_list<engine::TouchPhase> phases) {
    return std::find(phases.begin(), phases.end(), phase) != phases.end();
}

bool SingleTouchIn(std::initializer_list<engine::TouchPhase> phases) {
    const engine::Touch* touch = SingleTouch();
    return touch && HasPhase(touch->phase, phases);
}

// An entry being destroyed counts as gone: destroyed objects are skipped at once.
TouchableAndRelease* Live(const engine::Ref<TouchableAndRelease>& entry) {
    TouchableAndRelease* t = entry.get();
    return t && !t->destroying() ? t : nullptr;
}

template <class T, class U>
auto FindFirst(std::vector<engine::Ref<T>>& list, const U* item) {
    return std::find_if(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.get() == item; });
}

template <class T, class U>
bool Listed(std::vector<engine::Ref<T>>& list, const U* item) {
    return FindFirst(list, item) != list.end();
}

template <class T, class U>
void EraseFirst(std::vector<engine::Ref<T>>& list, const U* item) {
    auto it = FindFirst(list, item);
    if (it != list.end()) list.erase(it);
}
} // namespace

bool TouchEventManager::IsInputDown() {
    return SingleTouchIn({engine::TouchPhase::Began}) && !IsPointerOverGameObject();
}

bool TouchEventManager::IsInputStillDown() {
    return SingleTouchIn({engine::TouchPhase::Moved, engine::TouchPhase::Stationary});
}

bool TouchEventManager::IsInputUp() {
    return SingleTouchIn({engine::TouchPhase::Ended, engine::TouchPhase::Canceled});
}

engine::Vector3 TouchEventManager::GetInputPosition() {
    const engine::Touch* touch = SingleTouch();
    return touch ? engine::Vector3(touch->position.x, touch->position.y, 0.0f) : engine::Vector3(0, 0, 0);
}

bool TouchEventManager::IsPointerOverGameObject() {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverGameObject(0);
}

void TouchEventManager::OnEnable() {
    _instance = this;
    OnPress.clear();
    OnRelease.clear();
    currentTouch.clear();
    AdoptEnabledTouchables();
}

void TouchEventManager::AdoptEnabledTouchables() {
    for (Touchable* t : engine::SceneObject::FindObjectsOfType<Touchable>()) {
        if (!t->isActiveAndEnabled()) continue;
        RegisterOnPress(t);
        if (auto* r = dynamic_cast<TouchableAndRelease*>(t)) RegisterOnRelease(r);
    }
}

void TouchEventManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) ToggleEditMode();
    if (IsInputDown()) MouseDown(GetInputPosition());
    if (IsInputUp()) {
        _hitSomething = false;
        _hitSomethingEnable = false;
        MouseUp();
    }
    UpdateLastInputPosition();
}

// The view follows as with the E and G keys: the edit view in edit mode, the
// play view out of it.
void TouchEventManager::ToggleEditMode() {
    GameMode& mode = GameMode::instance();
    if (mode.currentState() == GameMode::States::EditMode) {
        mode.ChangeState(_previousState);
        BoardHooks::EditToggled(false);
    } else {
        _previousState = mode.currentState();
        mode.ChangeState(GameMode::States::EditMode);
        BoardHooks::EditToggled(true);
    }
}

void TouchEventManager::MouseDown(const engine::Vector3& pos) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    touchGrid = false;
    if (IsPointerOverGameObject()) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(pos), hit, kTouchRayLength)) return;
    const engine::Collider* collider = hit.collider.get();
    if (!collider) return;
    engine::SceneObject& touched = collider->sceneObject();
    const std::vector<Touchable*> found = touched.GetComponents<Touchable>();
    if (found.empty()) {
        touchGrid = touched.name() == kBoardObjectName;
        return;
    }
    _hitSomething = true;
    // Held by Ref and checked at each call: a handler may change the mode or
    // destroy the touched object's components.
    engine::LiveSnapshot<Touchable>(found).ForEach([this](Touchable& t) {
        if (t.destroying() || !t.isActiveAndEnabled()) return;
        _hitSomethingEnable = true;
        // Only touch-and-release components can wait for a release.
        if (t.OnTouch()) {
            if (auto* r = dynamic_cast<TouchableAndRelease*>(&t)) currentTouch.emplace_back(r);
        }
    });
}

// Both walks ask the entries present when the walk starts, in order, each
// only while it is still listed: a handler may change the mode, and a
// component disabled by that change leaves the list at once (it gets no
// release) without costing any other entry its own. Entries added by a
// handler wait for the next touch-up.
void TouchEventManager::MouseUp() {
    engine::LiveSnapshot<TouchableAndRelease>(currentTouch).ForEach([this](TouchableAndRelease& t) {
        if (!t.destroying() && Listed(currentTouch, &t) && t.OnRelease()) EraseFirst(currentTouch, &t);
    });
    CompactCurrentTouch();
}

void TouchEventManager::ReleaseAll() {
    engine::LiveSnapshot<TouchableAndRelease>(currentTouch).ForEach([this](TouchableAndRelease& t) {
        if (t.destroying() || !Listed(currentTouch, &t)) return;
        t.ResetRelease();
        EraseFirst(currentTouch, &t);
    });
    CompactCurrentTouch();
}

void TouchEventManager::CompactCurrentTouch() {
    std::erase_if(currentTouch, [](const engine::Ref<TouchableAndRelease>& r) { return Live(r) == nullptr; });
}

void TouchEventManager::ForceRegisterTouch(TouchableAndRelease* pTouch, bool forceTouch) {
    if (!pTouch) return;
    currentTouch.emplace_back(pTouch);
    if (forceTouch && pTouch->OnTouch()) currentTouch.emplace_back(pTouch);
}

void TouchEventManager::RegisterOnPress(Touchable* t) { OnPress.emplace_back(t); }

void TouchEventManager::UnregisterOnPress(Touchable* t) { EraseFirst(OnPress, t); }

void TouchEventManager::RegisterOnRelease(TouchableAndRelease* t) { OnRelease.emplace_back(t); }

void TouchEventManager::UnregisterOnRelease(TouchableAndRelease* t) {
    EraseFirst(currentTouch, t);
    EraseFirst(OnRelease, t);
}

void TouchEventManager::UpdateLastInputPosition() {
    if (SingleTouch()) _backUpInputPosition = GetInputPosition();
}

} // namespace Marrowick::Wildmere
