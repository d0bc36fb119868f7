#pragma once
// FrameRunner: the one frame implementation every loop uses (headless,
// windowed, tests). A frame is: the before-frame hook (the automation port
// runs its due commands there, before input is polled), then Engine::Step.
//
// Usual order: construct over the running Engine -> setBeforeFrame(...) and
// setStopRequested(...) -> a loop calls RunFrame(seconds) until it returns
// false or the loop's own limit is reached.
#include <cstdint>
#include <functional>

namespace engine {

class Engine;

class FrameRunner {
public:
    /// `engine` must outlive the runner.
    explicit FrameRunner(Engine& engine) : engine_(engine) {}

    /// Runs at the start of every frame, before the engine steps.
    void setBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
    /// When set and true, no further frame runs (checked before the hook and
    /// again before the step, so a hook that asks to stop ends the run at once).
    void setStopRequested(std::function<bool()> stop) { stop_ = std::move(stop); }

    /// Runs one frame lasting `seconds` (> 0). Returns false, without
    /// stepping, when a stop is requested.
    bool RunFrame(double seconds);
    bool stopRequested() const { return stop_ && stop_(); }

    /// Frames stepped so far.
    std::uint64_t frames() const { return frames_; }

private:
    Engine& engine_;
    std::function<void()> beforeFrame_;
    std::function<bool()> stop_;
    std::uint64_t frames_ = 0;
};

} // namespace engine
