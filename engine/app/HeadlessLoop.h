#pragma once
// HeadlessLoop: steps an Engine frame by frame with a fixed frame time, so
// runs are deterministic (tests, scripted and headless runs). Frames run
// through FrameRunner, the same frame the windowed loop runs.
//
// Usual order: construct over the running Engine -> configure runner()
// (before-frame hook, stop request) -> Run(frames) or RunUntil(predicate,
// maxFrames) -> read frames().
#include <cstdint>
#include <functional>

#include "engine/app/FrameRunner.h"

namespace engine {

class Engine;

class HeadlessLoop {
public:
    static constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

    /// `engine` must outlive the loop; `frameSeconds` > 0 is every frame's
    /// length (anything else gives the default).
    explicit HeadlessLoop(Engine& engine, double frameSeconds = kDefaultFrameSeconds);

    /// Runs `count` frames, or fewer if a stop was requested.
    void Run(int count);
    /// Runs frames until `done` is true after a frame (checked after each) or
    /// `maxFrames` ran; returns whether `done` became true.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    /// When set and true, Run and RunUntil stop early (see FrameRunner).
    void setStopRequested(std::function<bool()> stop) { runner_.setStopRequested(std::move(stop)); }

    FrameRunner& runner() { return runner_; }
    std::uint64_t frames() const { return runner_.frames(); }
    double frameSeconds() const { return frameSeconds_; }

private:
    FrameRunner runner_;
    double frameSeconds_;
};

} // namespace engine
