#pragma once
// WindowedLoop: steps an Engine in real time for a window. Each frame lasts
// as long as the previous one really took (the engine caps deltaTime), and
// the loop sleeps so no more than maxFramesPerSecond frames run per second,
// also when the driver does not wait for vertical sync. Resizes need nothing
// here: the render system reads the drawable size every frame.
//
// Usual order: construct over the running Engine -> configure runner()
// (before-frame hook, stop request: the window closed, Application::Quit)
// -> Run(maxFrames).
#include <cstdint>
#include <optional>

#include "engine/app/FrameRunner.h"

namespace engine {

class Engine;

class WindowedLoop {
public:
    static constexpr double kDefaultMaxFramesPerSecond = 60.0;

    /// `engine` must outlive the loop; `maxFramesPerSecond` > 0 (anything
    /// else gives the default).
    explicit WindowedLoop(Engine& engine, double maxFramesPerSecond = kDefaultMaxFramesPerSecond);

    /// Runs until a stop is requested, or `maxFrames` frames ran when given.
    void Run(std::optional<std::uint64_t> maxFrames = std::nullopt);

    FrameRunner& runner() { return runner_; }
    std::uint64_t frames() const { return runner_.frames(); }
    /// Seconds of real time the frames took so far.
    double elapsedSeconds() const { return elapsedSeconds_; }

private:
    FrameRunner runner_;
    double minFrameSeconds_;
    double elapsedSeconds_ = 0.0;
};

} // namespace engine
