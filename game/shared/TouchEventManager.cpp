/*
 * Turns touches and mouse buttons into PointerData events and delivers them in one batch per
 * frame. The Dispatcher routine has Collect group the events by type in cachedDatas, waits for the
 * end of the frame, then lets DispatchCached empty the groups. Presses are raycast into the scene
 * and offered to touchable components; accepting one subscribes the component to OnRelease and
 * OnDrag if it supports them, and the other events go to those lists. StorePositions then saves
 * the positions that the next frame's dead zone test measures from, and numInput keeps the counts
 * behind the IsInput queries.
 */
#include "game/shared/TouchEventManager.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Registrar.h"
#include "engine/render/Camera.h"
#include "engine/routine/Waits.h"
#include "engine/ui/EventSystem.h"
#include "game/shared/CoroutineHolder.h"
#include "game/shared/IDragable.h"

namespace Marrowick {

WM_REFLECT_ENUM(Tools::TouchEventManager::TouchRange,
                {{"Dimension_2", Tools::TouchEventManager::TouchRange::Dimension_2},
                 {"Dimension_3", Tools::TouchEventManager::TouchRange::Dimension_3},
                 {"Both", Tools::TouchEventManager::TouchRange::Both}});

// Registered as "Tools.TouchEventManager": the board's dispatcher has the
// plain name.
static const engine::reflect::ComponentRegistrar<Tools::TouchEventManager, engine::Behaviour> kRegisterTouchEventManager(
    "Tools.TouchEventManager", [](engine::reflect::TypeBuilder<Tools::TouchEventManager>& t) {
                     t.Field("triggerTouchable", &Tools::TouchEventManager::triggerTouchable);
                     t.Field("multipleTouch", &Tools::TouchEventManager::multipleTouch);
                     t.Field("range", &Tools::TouchEventManager::range);
                     t.Field("deadZone", &Tools::TouchEventManager::deadZone);
                     t.Field("bubbleTouch", &Tools::TouchEventManager::bubbleTouch);
                     t.Field("backFace", &Tools::TouchEventManager::backFace);
                     t.Field("showRayCastAsGizmo", &Tools::TouchEventManager::showRayCastAsGizmo);
                     t.Message("Pause", &Tools::TouchEventManager::Pause);
                     t.Message("Resume", &Tools::TouchEventManager::Resume);
                     t.Message("Abort", &Tools::TouchEventManager::Abort);
    });

namespace Tools {
namespace {

using TypeEvent = PointerData::TypeEvent;

// Colliders farther along the ray than this many world units get no press.
constexpr float kPressRayLength = 1000.0f;

engine::Vector2 ToVector(engine::ScreenPoint p) { return {p.x, p.y}; }

engine::Ray RayThrough(engine::Vector2 pos) {
    const engine::Camera* camera = engine::Camera::main();
    // Without a main camera the events are still produced, only with a zero ray.
    return camera ? camera->ScreenPointToRay({pos.x, pos.y, 0.0f}) : engine::Ray{{0, 0, 0}, {0, 0, 0}};
}

bool HasBit(TouchEventManager::TouchRange range, TouchEventManager::TouchRange bit) {
    // Ranges are compared as bit flags, so a combined value answers true for each part it
    // contains.
    return (static_cast<std::int32_t>(range) & static_cast<std::int32_t>(bit)) != 0;
}

} // namespace

void TouchEventManager::OnEnable() {
    _instance = this;
    Launch();
}

void TouchEventManager::OnDestroy() { Abort(); }

void TouchEventManager::Launch() {
    // Enabling the component again must not start a second routine, which would collect and
    // dispatch the same input twice. The Dispatcher clears _started when it ends on an abort,
    // which allows a new launch.
    if (_started && _runner) return;
    _started = true;
    _abort = false;
    // Gives the first Collect a mouse position to measure movement from.
    StorePositions();
    CoroutineHolder& runner = CoroutineHolder::Ensure();
    _runner = &runner;
    // The routine receives a Ref, so it can notice that this component was destroyed while it was
    // suspended.
    runner.HoldCoroutine(Dispatcher(this));
}

void TouchEventManager::Pause() {
    // Subscribed receivers get their Cancel now, because no releases are dispatched during the
    // pause, and the IsInput queries fall to false.
    ResetAll();
    _paused = true;
}

void TouchEventManager::Resume() { _paused = false; }

void TouchEventManager::Abort() {
    ResetAll();
    // Only a request: the routine sees it when it next wakes at the start of a frame, then ends
    // itself.
    _abort = true;
}

void TouchEventManager::ResetAll() {
    ReleaseAll();
    // Zeroes the counts but leaves cachedDatas alone, so a receiver may call Pause or Abort from
    // within DispatchCached without disturbing its loops.
    for (auto& [type, events] : cachedDatas) numInput[type] = 0;
}

void TouchEventManager::ReleaseAll() {
    if (!OnRelease.empty()) OnRelease.Invoke(PointerData({0, 0}, TypeEvent::Cancel, -1));
}

// One routine per dispatcher: each frame, collect once the updates have run,
// dispatch the batch once the frame has been drawn.
engine::Routine TouchEventManager::Dispatcher(engine::Ref<TouchEventManager> self) {
    for (;;) {
        co_await engine::NextFrame{};
        // Fetched again after each wait, since the component may be destroyed while the routine is
        // suspended.
        TouchEventManager* m = self.get();
        if (!m) co_return;
        // Tested before the pause, so that a paused dispatcher can still be ended. Clearing the
        // three flags lets a later Launch start unpaused.
        if (m->_abort) {
            m->_abort = false;
            m->_started = false;
            m->_paused = false;
            co_return;
        }
        if (m->_paused) continue;
        m->Collect();
        co_await engine::EndOfFrame{};
        m = self.get();
        if (!m) co_return;
        if (!m->_paused) m->DispatchCached();
        // Must follow the dispatch: until here backupInput holds the previous frame's positions,
        // which lastInputOnWorld may be asked for by receivers.
        m->StorePositions();
    }
}

void TouchEventManager::AddEvent(PointerData data) {
    // Groups are emptied but not removed, so types are dispatched in the order in which they first
    // ever appeared, not in each frame's order of arrival.
    auto it = std::find_if(cachedDatas.begin(), cachedDatas.end(), [&](const auto& e) { return e.first == data.type; });
    if (it == cachedDatas.end()) {
        cachedDatas.push_back({data.type, {}});
        it = cachedDatas.end() - 1;
    }
    it->second.push_back(data);
}

void TouchEventManager::Collect() {
    CollectTouches();
    CollectMouse();
}

void TouchEventManager::CollectTouches() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        const engine::Vector2 pos = ToVector(touch.position);
        TypeEvent type = TypeEvent::Stay;
        switch (touch.phase) {
        case engine::TouchPhase::Began: type = TypeEvent::Press; break;
        case engine::TouchPhase::Moved: {
            // A finger with no stored position has moved from nowhere known: a drag.
            const auto stored = backupInput.find(touch.fingerId);
            // Movement is measured from the previous stored position, not from where the press
            // began. With a deadZone of 5, going from (100,100) to (103,104) is a distance of
            // exactly 5 and stays a Stay, while (104,104) is about 5.7 and a Drag. A slow slide of
            // 3 pixels a frame therefore remains a Stay throughout.
            const bool still = stored != backupInput.end() && glm::length(pos - stored->second) <= deadZone;
            type = still ? TypeEvent::Stay : TypeEvent::Drag;
            break;
        }
        case engine::TouchPhase::Stationary: type = TypeEvent::Stay; break;
        case engine::TouchPhase::Ended: type = TypeEvent::Release; break;
        case engine::TouchPhase::Canceled: type = TypeEvent::Cancel; break;
        }
        PointerData data(pos, type, touch.fingerId);
        data.Ray = RayThrough(pos);
        AddEvent(data);
    }
}

void TouchEventManager::CollectMouse() {
    const auto touches = engine::Input::touches();
    // While finger 0 is down the mouse is ignored, so a first touch that the platform also reports
    // as a mouse does not press twice.
    const bool fingerZero = std::any_of(touches.begin(), touches.end(), [](const engine::Touch& t) { return t.fingerId == 0; });
    if (fingerZero) return;
    // Finger 0 is known to be absent here, so this yields the mouse position.
    const engine::Vector2 pos = GetInputPosition(0);
    for (int button = 0; button < engine::Input::kMouseButtonCount; ++button) {
        const std::int32_t id = MousePointerId(button);
        TypeEvent type;
        // The press edge is tested before the held state because a button that has just gone down
        // also reads as held.
        if (engine::Input::GetMouseButtonDown(button)) type = TypeEvent::Press;
        else if (engine::Input::GetMouseButtonUp(button)) type = TypeEvent::Release;
        else if (!engine::Input::GetMouseButton(button)) continue;
        else type = glm::length(pos - backupInput[id]) > deadZone ? TypeEvent::Drag : TypeEvent::Stay;
        PointerData data(pos, type, id);
        data.Ray = RayThrough(pos);
        AddEvent(data);
    }
}

void TouchEventManager::DispatchCached() {
    // Receivers may pause or abort the dispatcher; the batch still finishes.
    for (auto& [type, events] : cachedDatas) {
        // Taken by reference because DispatchPress fills in the hit fields.
        for (PointerData& data : events) {
            switch (type) {
            case TypeEvent::Press: DispatchPress(data); break;
            case TypeEvent::Drag:
            // Drag and Stay share this list, as Release and Cancel share OnRelease; receivers tell
            // them apart by the event's type.
            case TypeEvent::Stay: OnDrag.Invoke(data); break;
            case TypeEvent::Release:
            case TypeEvent::Cancel: OnRelease.Invoke(data); break;
            case TypeEvent::ForcePress: break;
            }
        }
        // Recorded for empty groups too, which is how a count returns to zero: two presses in one
        // frame give 2, and a next frame without any gives 0.
        numInput[type] = static_cast<int>(events.size());
        events.clear();
    }
}

void TouchEventManager::DispatchPress(PointerData& data) {
    // The UI takes precedence over the scene, but for presses only. A drag or release over the UI
    // still reaches the receivers already subscribed.
    if (IsPointerOverGameObject(data.idPointer)) return;
    // No 2D physics world: the Dimension_2 part meets nothing (see the header).
    if (!HasBit(range, TouchRange::Dimension_3)) return;
    const auto triggers =
        triggerTouchable ? engine::QueryTriggerInteraction::Collide : engine::QueryTriggerInteraction::Ignore;
    const std::vector<engine::RaycastHit> hits =
        engine::Physics::RaycastAll(data.Ray, kPressRayLength, engine::LayerMask::kDefaultRaycastLayers, triggers);
    for (const engine::RaycastHit& hit : hits) {
        const engine::Collider* collider = hit.collider.get();
        // All hits were gathered before the first offer, so a press handler may since have
        // destroyed or disabled this collider.
        if (!collider || !collider->enabled()) continue;
        // Without multipleTouch the first hit with a taker ends the press; with it, the remaining
        // hits are offered the press as well.
        if (OfferHit(hit, data) && !multipleTouch) return;
    }
}

// Offers the press to the hit object and, with bubbleTouch, up its parents;
// reaching the root without a taker leaves the press to the next hit.
bool TouchEventManager::OfferHit(const engine::RaycastHit& hit, PointerData& data) {
    // Overwritten for each hit before anything is offered, so a handler sees the point on the
    // collider that led to it, even when the press has bubbled up to a parent.
    data.HitPosition = hit.point;
    data.HitNormal = hit.normal;
    engine::SceneObject* object = &hit.collider.get()->sceneObject();
    while (object) {
        if (OfferToObject(*object, data)) return true;
        if (!bubbleTouch) return false;
        object = object->parentObject();
    }
    return false;
}

// The press goes to every eligible touchable on the object, not just the first, and counts as
// taken if there was at least one.
bool TouchEventManager::OfferToObject(engine::SceneObject& object, const PointerData& data) {
    bool taken = false;
    // Held by Ref: a press handler may destroy components of the object.
    std::vector<engine::Ref<engine::Behaviour>> behaviours;
    for (engine::Behaviour* b : object.GetComponents<engine::Behaviour>()) behaviours.emplace_back(b);
    for (const engine::Ref<engine::Behaviour>& ref : behaviours) {
        engine::Behaviour* b = ref.get();
        // A component destroyed by an earlier handler makes b null; the cast then gives null too,
        // and the next test skips it before b is dereferenced.
        auto* touchable = dynamic_cast<ITouchable*>(b);
        if (!touchable || !b->isActiveAndEnabled() || !touchable->Enabled()) continue;
        RegisterTouch(touchable, data);
        taken = true;
    }
    return taken;
}

void TouchEventManager::RegisterTouch(ITouchable* pTouch, const PointerData& data) {
    if (!pTouch || !pTouch->Enabled()) return;
    // The callbacks below capture raw pointers, so they depend on this owner: the lists drop an
    // entry once its owner is destroyed. A touchable that is not an engine object gives a null
    // owner and loses that protection.
    auto* owner = dynamic_cast<engine::Object*>(pTouch);
    if (auto* releasing = dynamic_cast<ITouchableAndRelease*>(pTouch)) {
        OnRelease.Add(owner, [releasing](const PointerData& pe) { releasing->OnRelease(pe); });
    }
    if (auto* dragging = dynamic_cast<IDragable*>(pTouch)) {
        OnDrag.Add(owner, [dragging](const PointerData& pe) { dragging->OnDrag(pe); });
    }
    // Called after subscribing, so the handler can already take itself off the lists, and a Pause
    // or Abort made from it sends its own Cancel back to it.
    pTouch->OnPress(data);
}

void TouchEventManager::StorePositions() {
    for (const engine::Touch& touch : engine::Input::touches()) backupInput[touch.fingerId] = ToVector(touch.position);
    const engine::Vector2 mouse = ToVector(engine::Input::mousePosition());
    // Each button has its own entry under its negative id, all with the same position: button 0 is
    // stored under -1, button 1 under -2.
    for (int button = 0; button < engine::Input::kMouseButtonCount; ++button) backupInput[MousePointerId(button)] = mouse;
}

int TouchEventManager::Count(TypeEvent type) const {
    const auto it = numInput.find(type);
    // A type that has not been dispatched yet has no entry and counts as zero.
    return it == numInput.end() ? 0 : it->second;
}

// These queries describe the last finished batch. As dispatch waits for the end of the frame, an
// update that asks sees the events of the frame before.
bool TouchEventManager::IsInputDown() const { return Count(TypeEvent::Press) > 0; }
bool TouchEventManager::IsInputDrag() const { return Count(TypeEvent::Drag) > 0; }
bool TouchEventManager::IsInputStay() const { return Count(TypeEvent::Stay) > 0; }
bool TouchEventManager::IsInputDragOrStay() const { return IsInputDrag() || IsInputStay(); }

bool TouchEventManager::IsInputUp() const {
    if (numInput.contains(TypeEvent::Release)) return Count(TypeEvent::Release) > 0;
    if (numInput.contains(TypeEvent::Cancel)) return Count(TypeEvent::Cancel) > 0;
    return false;
}

bool TouchEventManager::IsPointerOverGameObject(std::int32_t pointerID) {
    const engine::EventSystem* events = engine::EventSystem::current();
    // Without an event system nothing counts as UI, and presses go through to the scene.
    return events && events->IsPointerOverGameObject(pointerID);
}

engine::EventSystem* TouchEventManager::CurrentSystem() {
    if (engine::EventSystem* events = engine::EventSystem::current()) return events;
    // Creates the missing event system on this component's own object, so the two share a
    // lifetime.
    return sceneObject().AddComponent<engine::EventSystem>();
}

engine::Vector2 TouchEventManager::GetInputPosition(std::int32_t pointerID) {
    for (const engine::Touch& touch : engine::Input::touches()) {
        if (touch.fingerId == pointerID) return ToVector(touch.position);
    }
    // Reached for mouse ids and for fingers that are no longer touching.
    return ToVector(engine::Input::mousePosition());
}

engine::Vector2 TouchEventManager::lastInputOnWorld() const {
    const auto touches = engine::Input::touches();
    if (!touches.empty()) {
        // Uses the last touch in the list and its stored position, in screen pixels; a touch with
        // nothing stored yet falls through to finger 0 or the mouse.
        const auto stored = backupInput.find(touches.back().fingerId);
        if (stored != backupInput.end()) return stored->second;
    }
    return GetInputPosition(0);
}

} // namespace Tools
} // namespace Marrowick
