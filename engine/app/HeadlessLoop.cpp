#include "engine/app/HeadlessLoop.h"

#include "engine/core/Engine.h"

namespace engine {

HeadlessLoop::HeadlessLoop(Engine& engine, double frameSeconds)
    : engine_(engine), frameSeconds_(frameSeconds > 0.0 ? frameSeconds : kDefaultFrameSeconds) {}

void HeadlessLoop::Run(int count) {
    RunUntil([] { return false; }, count);
}

bool HeadlessLoop::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        engine_.Step(frameSeconds_);
        ++frames_;
        if (done()) return true;
        if (stop_ && stop_()) return false;
    }
    return false;
}

} // namespace engine
