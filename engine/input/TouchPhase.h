#pragma once
// TouchPhase: where a touch is in its life during the current frame.

namespace engine {

enum class TouchPhase {
    Began,      // the finger touched down this frame
    Moved,      // the finger moved this frame
    Stationary, // the finger is down and did not move this frame
    Ended,      // the finger lifted this frame; the touch is gone next frame
    Canceled,   // the system dropped the touch this frame; gone next frame
};

} // namespace engine
