/*
 * Turns each frame's touches into pointer events on interface objects. Update finds the Finger
 * record of a touch by its id and runs Press, Move or Release on it. These raycast for the topmost
 * graphic, search from it up through its parents for a handler, and send the event there. The
 * record carries the entered, pressed and dragged objects between calls, so Release can finish
 * what Press began.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
// Enabled systems, in the order they were enabled. The last one is current; when it is disabled,
// the one before it takes over.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

// A component that is not a Behaviour is only checked for being destroyed.
bool Receives(const Component& c) {
    if (c.destroying()) return false;
    const auto* behaviour = dynamic_cast<const Behaviour*>(&c);
    return !behaviour || behaviour->isActiveAndEnabled();
}

/// The handler H on `object` itself, or null.
template <class H> H* HandlerOn(SceneObject* object) {
    if (!object) return nullptr;
    // The first receiving handler in component order wins; a disabled one is passed over for the
    // next.
    for (const auto& c : object->components()) {
        if (H* h = dynamic_cast<H*>(c.get()); h && Receives(*c)) return h;
    }
    return nullptr;
}

/// The nearest object from `from` up through its parents with a handler H.
template <class H> SceneObject* HandlerObject(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parentObject()) {
        if (HandlerOn<H>(o)) return o;
    }
    return nullptr;
}

// Looks the handler up again when sending, so one disabled since the object was chosen gets
// nothing. A null object is ignored.
template <class H, class Call> void Send(SceneObject* object, Call&& call) {
    if (H* h = HandlerOn<H>(object)) call(*h);
}

Vector2 ToVector(ScreenPoint p) { return {p.x, p.y}; }

SceneObject* TopmostUnder(Vector2 position) {
    std::vector<Graphic*> hits = EventSystem::RaycastAll(position);
    return hits.empty() ? nullptr : &hits.front()->sceneObject();
}
} // namespace

EventSystem* EventSystem::current() { return Systems().empty() ? nullptr : Systems().back(); }

void EventSystem::OnEnable() { Systems().push_back(this); }

void EventSystem::OnDisable() {
    std::erase(Systems(), this);
    for (Finger& f : fingers_) {
        // Cancelling sends the pending up, end-drag and exit events but no click.
        if (f.down) Release(f, true);
    }
    fingers_.clear();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screenPoint) {
    UiSystem* ui = UiSystem::Find();
    return ui ? ui->Raycast(screenPoint) : std::vector<Graphic*>{};
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
    // A negative id asks about the mouse, which needs no touch.
    if (fingerId < 0) return !RaycastAll(ToVector(Input::mousePosition())).empty();
    for (const Touch& t : Input::touches()) {
        if (t.fingerId == fingerId) return !RaycastAll(ToVector(t.position)).empty();
    }
    return false;
}

// The result points into the finger's record, which Update drops once the finger is up, so do not
// keep it across frames.
const PointerEventData* EventSystem::pointer(int fingerId) const {
    for (const Finger& f : fingers_) {
        if (f.data.pointerId == fingerId) return &f.data;
    }
    return nullptr;
}

EventSystem::Finger& EventSystem::FingerFor(int fingerId) {
    for (Finger& f : fingers_) {
        if (f.data.pointerId == fingerId) return f;
    }
    fingers_.push_back({});
    fingers_.back().data.pointerId = fingerId;
    return fingers_.back();
}

void EventSystem::Update() {
    for (Finger& f : fingers_) f.seen = false;
    for (const Touch& touch : Input::touches()) {
        Finger& f = FingerFor(touch.fingerId);
        f.seen = true;
        f.data.position = ToVector(touch.position);
        f.data.delta = ToVector(touch.deltaPosition);
        switch (touch.phase) {
        case TouchPhase::Began:
            Press(f);
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!f.down) Press(f); // a finger already down when this system started
            Move(f);
            break;
        case TouchPhase::Ended:
            Release(f, false);
            break;
        case TouchPhase::Canceled:
            Release(f, true);
            break;
        }
    }
    // A finger that vanished without lifting (input reset) is cancelled.
    for (Finger& f : fingers_) {
        if (!f.seen && f.down) Release(f, true);
    }
    // Erased only after both loops, which still refer to the records.
    std::erase_if(fingers_, [](const Finger& f) { return !f.down; });
}

void EventSystem::SetEnter(Finger& f, SceneObject* target) {
    PointerEventData& d = f.data;
    SceneObject* oldHandler = HandlerObject<PointerExitHandler>(d.pointerEnter.get());
    SceneObject* newHandler = HandlerObject<PointerEnterHandler>(target);
    d.pointerEnter = target;
    // Compares handler objects, not the graphics hit: sliding from a button's label to its
    // background finds the same button twice and sends nothing.
    if (oldHandler == newHandler) return;
    Send<PointerExitHandler>(oldHandler, [&](PointerExitHandler& h) { h.OnPointerExit(d); });
    Send<PointerEnterHandler>(newHandler, [&](PointerEnterHandler& h) { h.OnPointerEnter(d); });
}

void EventSystem::Press(Finger& f) {
    PointerEventData& d = f.data;
    // A second Began for a finger still down first closes the old press, so its up event is not
    // lost.
    if (f.down) Release(f, true);
    f.down = true;
    SceneObject* target = TopmostUnder(d.position);
    SetEnter(f, target);
    d.pressPosition = d.position;
    d.dragging = false;
    d.eligibleForClick = true;
    SceneObject* down = HandlerObject<PointerDownHandler>(target);
    Send<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(d); });
    // Without a down handler, the click handler's object counts as pressed, so it can still be
    // clicked.
    d.pointerPress = down ? down : HandlerObject<PointerClickHandler>(target);
    // Button handles drags itself, so a drag begun on one goes to the button, not to a parent, and
    // the click survives.
    d.pointerDrag = HandlerObject<DragHandler>(target);
}

void EventSystem::Move(Finger& f) {
    PointerEventData& d = f.data;
    SetEnter(f, TopmostUnder(d.position));
    SceneObject* drag = d.pointerDrag.get();
    if (!drag) return;
    // Measured from the press position, so slow movement adds up. With a threshold of 10 and a
    // press at (100, 100), reaching (106, 108) is exactly 10 away and starts the drag.
    if (!d.dragging && glm::distance(d.position, d.pressPosition) >= dragThreshold) {
        d.dragging = true;
        // Another element taking the drag takes the click away from the pressed one.
        if (d.pointerPress.get() != drag) d.eligibleForClick = false;
        Send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    // The move that starts a drag also sends its first OnDrag; a resting finger sends none.
    if (d.dragging && d.delta != Vector2(0.0f)) Send<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Finger& f, bool canceled) {
    PointerEventData& d = f.data;
    SceneObject* target = canceled ? nullptr : TopmostUnder(d.position);
    SceneObject* press = d.pointerPress.get();
    // The up event goes to the pressed object wherever the finger lifts. A click also needs the
    // finger to lift over something whose nearest click handler is that object.
    Send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(d); });
    if (!canceled && d.eligibleForClick && press && HandlerObject<PointerClickHandler>(target) == press) {
        Send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging) Send<EndDragHandler>(d.pointerDrag.get(), [&](EndDragHandler& h) { h.OnEndDrag(d); });
    SetEnter(f, nullptr);
    // Cleared after the sends, so the up, click, end-drag and exit handlers can still read what
    // was pressed and dragged.
    d.pointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    f.down = false;
}

} // namespace engine
