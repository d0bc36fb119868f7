/*
 * Steps the engine a bounded number of times with one constant frame length, ending early on
 * request.
 */
#include "engine/app/HeadlessLoop.h"

namespace engine {

HeadlessLoop::HeadlessLoop(Engine& engine, double frameSeconds)
    : runner_(engine), frameSeconds_(frameSeconds > 0.0 ? frameSeconds : kDefaultFrameSeconds) {}

// The predicate stays false, so `count` or a stop request ends it.
void HeadlessLoop::Run(int count) {
    RunUntil([] { return false; }, count);
}

bool HeadlessLoop::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (!runner_.RunFrame(frameSeconds_)) return false;
        if (done()) return true;
    }
    return false;
}

} // namespace engine
