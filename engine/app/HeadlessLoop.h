#pragma once
// HeadlessLoop: steps an Engine frame by frame with a fixed frame time, so
// runs are deterministic (tests, scripted and headless runs).
//
// Usual order: construct over the running Engine -> Run(frames) or
// RunUntil(predicate, maxFrames) -> read frames().
#include <cstdint>
#include <functional>

namespace engine {

class Engine;

class HeadlessLoop {
public:
    static constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

    /// `engine` must outlive the loop; `frameSeconds` > 0 is every frame's length.
    explicit HeadlessLoop(Engine& engine, double frameSeconds = kDefaultFrameSeconds);

    /// Runs `count` frames, or fewer if the application asked to quit.
    void Run(int count);
    /// Runs frames until `done` is true after a frame (checked after each) or
    /// `maxFrames` ran; returns whether `done` became true.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    /// When set and true after a frame, Run and RunUntil stop early.
    void setStopRequested(std::function<bool()> stop) { stop_ = std::move(stop); }

    std::uint64_t frames() const { return frames_; }
    double frameSeconds() const { return frameSeconds_; }

private:
    Engine& engine_;
    double frameSeconds_;
    std::uint64_t frames_ = 0;
    std::function<bool()> stop_;
};

} // namespace engine
