#pragma once
// Marrowick::Tools::TouchEventManager: the shared library's pointer
// dispatcher, separate from the board's (Marrowick::Wildmere::
// TouchEventManager) though both read the same engine touches. Components
// implementing ITouchable, ITouchableAndRelease or IDragable use it.
//
// Once per frame it turns the touches and mouse buttons into PointerData
// events, and at the end of the frame dispatches them in one batch: a Press
// casts the main camera's ray and is offered to the touch-aware components
// of the objects hit, nearest first (only the nearest that takes it unless
// multipleTouch; with bubbleTouch an object without a taker passes the press
// to its parents); Drag and Stay go to every OnDrag receiver, Release and
// Cancel to every OnRelease receiver. A press over an interface element
// reaches no object. A moved finger within deadZone pixels of where it was
// last frame is a Stay, beyond it a Drag; the mouse is read only while no
// touch has finger id 0 (the engine's mouse-as-finger is finger 0).
//
// The engine has no 2D physics world: the Dimension_2 part of `range` meets
// nothing, so scenes that use this dispatcher set Dimension_3 (or Both).
// backFace and showRayCastAsGizmo are kept as data: the engine's ray casts
// have no back-face switch and it draws no debug lines.
//
// Lifecycle: enabling it launches its routine on CoroutineHolder (once);
// Pause cancels every receiver and stops events until Resume; Abort (and
// destroying it) cancels and ends the routine, and a later Launch starts a
// new one. The queries (IsInputDown and the others) describe the last
// dispatched frame. Main thread only.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shared/PointerCallbacks.h"
#include "game/shared/PointerData.h"

namespace engine {
class EventSystem;
class Routine;
class SceneObject;
struct RaycastHit;
} // namespace engine

namespace Marrowick::Tools {

class CoroutineHolder;
class ITouchable;

class TouchEventManager final : public engine::Behaviour {
public:
    enum class TouchRange : std::int32_t { Dimension_2 = 1, Dimension_3 = 16, Both = 17 };
    using TypeEvent = PointerData::TypeEvent;

    /// The dispatcher last enabled; null when none or once it is destroyed.
    static TouchEventManager* instance() { return _instance.get(); }

    // --- Settings ---
    /// Receivers of Release and Cancel events.
    PointerCallbacks OnRelease;
    /// Receivers of Drag and Stay events.
    PointerCallbacks OnDrag;
    /// Trigger-only colliders can be touched.
    bool triggerTouchable = false;
    /// A press goes to every object hit, nearest first, not only the first taker.
    bool multipleTouch = false;
    TouchRange range = TouchRange::Dimension_2;
    /// Pixels a pointer may move in a frame and still count as staying.
    float deadZone = 20.0f;
    /// An object hit without a taker passes the press up to its parents.
    bool bubbleTouch = false;
    bool backFace = false;
    bool showRayCastAsGizmo = false;

    // --- Control ---
    /// Starts the dispatcher's routine unless it runs.
    void Launch();
    /// ResetAll, then no events until Resume.
    void Pause();
    void Resume();
    /// ResetAll, then the routine ends at its next check.
    void Abort();
    /// ReleaseAll, then every event count is 0.
    void ResetAll();
    /// Calls every OnRelease receiver once with a Cancel at (0, 0), pointer -1.
    void ReleaseAll();
    /// Subscribes `pTouch` (if present and Enabled) to the lists it has
    /// handlers for, then calls its OnPress(data).
    void RegisterTouch(ITouchable* pTouch, const PointerData& data);

    // --- Queries (the last dispatched frame) ---
    bool IsInputDown() const;
    bool IsInputDrag() const;
    bool IsInputStay() const;
    bool IsInputDragOrStay() const;
    /// Releases if any were counted, else cancels.
    bool IsInputUp() const;
    /// Events of `type` in the last dispatched frame.
    int Count(TypeEvent type) const;
    static bool IsPointerOverGameObject(std::int32_t pointerID);
    /// The interface's event system, added to this object when there is none.
    engine::EventSystem* CurrentSystem();
    /// The touch with finger `pointerID`, else the mouse (pixels).
    static engine::Vector2 GetInputPosition(std::int32_t pointerID);
    /// The last touch's stored position when there are touches, else GetInputPosition(0).
    engine::Vector2 lastInputOnWorld() const;

    bool started() const { return _started; }
    bool paused() const { return _paused; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<TouchEventManager> _instance;

    static engine::Routine Dispatcher(engine::Ref<TouchEventManager> self);
    void Collect();
    void CollectTouches();
    void CollectMouse();
    void AddEvent(PointerData data);
    void DispatchCached();
    void DispatchPress(PointerData& data);
    bool OfferHit(const engine::RaycastHit& hit, PointerData& data);
    bool OfferToObject(engine::SceneObject& object, const PointerData& data);
    void StorePositions();

    std::map<std::int32_t, engine::Vector2> backupInput;
    bool _started = false;
    bool _paused = false;
    bool _abort = false;
    engine::Ref<CoroutineHolder> _runner;
    std::map<TypeEvent, int> numInput;
    /// Event types in the order first collected, with this frame's events.
    std::vector<std::pair<TypeEvent, std::vector<PointerData>>> cachedDatas;
};

} // namespace Marrowick::Tools
