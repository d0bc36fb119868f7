#pragma once
// InputSource: where a frame's raw input comes from (the window system, or a
// script in tests and automated runs). Input::BeginFrame polls it once per frame.
#include "engine/input/InputFrame.h"

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;

    /// Appends to `next.events` (empty on entry, screen size 0) the events that
    /// happened since the previous poll, oldest first, and sets the screen size
    /// when it reports normalised positions. A source with nothing to report
    /// leaves `next` as it is.
    virtual void Poll(InputFrame& next) = 0;
};

} // namespace engine
