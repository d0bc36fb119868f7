#pragma once
// Touch: one finger on the screen as seen in the current frame (see Input).
#include "engine/input/ScreenPoint.h"
#include "engine/input/TouchPhase.h"

namespace engine {

struct Touch {
    /// Stable from touch-down to lift. Numbered as phones do: the lowest
    /// number no other current touch uses, so a lone finger is 0 and a second
    /// one 1. -1 only in the empty touch of an out-of-range GetTouch.
    int fingerId = -1;
    TouchPhase phase = TouchPhase::Canceled;
    ScreenPoint position;          // pixels, origin bottom-left
    ScreenPoint deltaPosition;     // pixels moved since the previous frame; zero in the Began frame
};

} // namespace engine
