#pragma once
// BrowserLoop: steps an Engine from the browser's animation frames
// (emscripten_set_main_loop), the browser build's counterpart of
// WindowedLoop. Start returns at once; each animation frame runs one frame
// lasting as long as the time since the previous one (the engine caps
// deltaTime), at the display's rate; or, with a fixed frame time, each
// lasting exactly that, so a script plays as it does headless. When a stop
// is requested or `maxFrames` frames ran, the loop is cancelled and
// `finished` called. When the page is hidden (another tab, the tablet's
// home screen, the tab closing) the browser stops animation frames, so the
// engine is told at once, from the page's visibility event
// (Engine::SendApplicationPause): the game saves there.
//
// Usual order: construct over the running Engine, both on the heap (they
// outlive main()) -> configure runner() (and setFixedFrameSeconds) ->
// Start(maxFrames, finished).
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/app/FrameRunner.h"

namespace engine {

class Engine;

class BrowserLoop {
public:
    /// `engine` must outlive the loop; so must the loop its frames.
    explicit BrowserLoop(Engine& engine) : engine_(engine), runner_(engine) {}

    /// Every frame lasts `seconds` (> 0) whatever time really passed.
    void setFixedFrameSeconds(double seconds) { fixedSeconds_ = seconds; }
    void Start(std::optional<std::uint64_t> maxFrames, std::function<void()> finished);

    FrameRunner& runner() { return runner_; }
    std::uint64_t frames() const { return runner_.frames(); }

private:
    static void Frame(void* loop);
    void RunFrame();

    Engine& engine_;
    FrameRunner runner_;
    std::optional<std::uint64_t> maxFrames_;
    std::function<void()> finished_;
    std::optional<double> fixedSeconds_;
    double lastMilliseconds_ = 0.0;
};

} // namespace engine
