#pragma once
// EventSystem: routes this frame's touches (engine/input; the mouse's left
// button is finger 0 on a desktop) to interface elements: each finger goes
// to the topmost raycast-target graphic under it, and events go to the
// nearest handler from there up through the parents (PointerHandlers.h).
//
// Per finger: down -> enter/press; while held: exit/enter as it moves,
// begin-drag once it has moved dragThreshold pixels with a drag receiver,
// then drag each move; up -> up, click (if still over the pressed element
// and no other element took the drag), end-drag, exit.
//
// One per scene is expected; current() is the most recently enabled one.
// Usual order: SceneObject::Create("EventSystem")->AddComponent<EventSystem>().
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Graphic;
class SceneObject;

class EventSystem final : public Behaviour {
public:
    /// Pixels a finger moves before a drag begins.
    float dragThreshold = 10.0f;

    /// The active event system, or null.
    static EventSystem* current();

    /// Whether the finger `fingerId` (a current touch; -1: the mouse
    /// position) is over an interface element that takes pointers. Computed
    /// from the current layout, so it is right in any phase of the frame.
    bool IsPointerOverGameObject(int fingerId = -1) const;
    /// Raycast-target graphics under `screenPoint` (pixels), topmost first.
    static std::vector<Graphic*> RaycastAll(Vector2 screenPoint);

    /// The finger's event data while it is down (tests, tools); null otherwise.
    const PointerEventData* pointer(int fingerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Finger {
        PointerEventData data;
        bool seen = false; // reported by Input this frame
        bool down = false; // pressed and not yet released
    };
    Finger& FingerFor(int fingerId);
    void Press(Finger& f);
    void Move(Finger& f);
    void Release(Finger& f, bool canceled);
    void SetEnter(Finger& f, SceneObject* target);

    std::vector<Finger> fingers_;
};

} // namespace engine
