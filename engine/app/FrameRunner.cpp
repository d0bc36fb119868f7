/*
 * Runs the before-frame hook and one engine step, counting only the frames that were really
 * stepped.
 */
#include "engine/app/FrameRunner.h"

#include "engine/core/Engine.h"

namespace engine {

bool FrameRunner::RunFrame(double seconds) {
    if (stopRequested()) return false;
    if (beforeFrame_) beforeFrame_();
    if (stopRequested()) return false;
    engine_.Step(seconds);
    ++frames_;
    return true;
}

} // namespace engine
