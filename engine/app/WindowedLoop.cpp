/*
 * Runs frames until the runner stops or the limit is reached, sleeping after each one and passing
 * its measured length to the next.
 */
#include "engine/app/WindowedLoop.h"

#include <chrono>
#include <thread>

namespace engine {

WindowedLoop::WindowedLoop(Engine& engine, double maxFramesPerSecond)
    : runner_(engine),
      minFrameSeconds_(1.0 / (maxFramesPerSecond > 0.0 ? maxFramesPerSecond : kDefaultMaxFramesPerSecond)) {}

void WindowedLoop::Run(std::optional<std::uint64_t> maxFrames) {
    using Clock = std::chrono::steady_clock;
    using Seconds = std::chrono::duration<double>;
    // The first frame has no measured predecessor: it lasts one capped frame.
    double frameSeconds = minFrameSeconds_;
    Clock::time_point frameStart = Clock::now();
    while (!maxFrames || runner_.frames() < *maxFrames) {
        if (!runner_.RunFrame(frameSeconds)) break;
        // At 60 frames per second a 5 ms frame sleeps for about 11.7 ms more; after a 30 ms frame
        // the deadline has passed, so the next starts at once and is given 30 ms.
        const Clock::time_point earliestNext = frameStart + std::chrono::duration_cast<Clock::duration>(
                                                                Seconds(minFrameSeconds_));
        std::this_thread::sleep_until(earliestNext);
        const Clock::time_point now = Clock::now();
        frameSeconds = Seconds(now - frameStart).count();
        elapsedSeconds_ += frameSeconds;
        frameStart = now;
    }
}

} // namespace engine
