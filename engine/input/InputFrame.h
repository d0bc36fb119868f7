#pragma once
// InputFrame: the raw events an input source reports for one frame, oldest
// first, and the screen size its normalised positions refer to.
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

struct InputFrame {
    std::vector<InputEvent> events;
    /// Pixels; needed only when some event has positionNormalized (0 = unknown).
    int screenWidth = 0;
    int screenHeight = 0;
};

} // namespace engine
