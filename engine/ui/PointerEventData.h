#pragma once
// PointerEventData: one finger (or the mouse acting as finger 0) as the
// event system reports it to interface elements. Positions in screen pixels,
// origin bottom-left.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;

struct PointerEventData {
    int pointerId = 0;              // the finger id
    Vector2 position{0, 0};         // now
    Vector2 delta{0, 0};            // since the previous frame
    Vector2 pressPosition{0, 0};    // where the finger went down
    Ref<SceneObject> pointerEnter;  // the element under the finger (topmost raycast target)
    Ref<SceneObject> pointerPress;  // the element that took the press
    Ref<SceneObject> pointerDrag;   // the element being dragged
    bool dragging = false;          // moved past the drag threshold with a drag receiver
    bool eligibleForClick = false;  // lifting now over pointerPress clicks it
};

} // namespace engine
