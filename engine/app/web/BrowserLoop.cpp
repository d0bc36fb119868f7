#include "engine/app/web/BrowserLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {
// The first frame has no measured predecessor: it lasts one 60 Hz frame.
constexpr double kFirstFrameMilliseconds = 1000.0 / 60.0;

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* engine) {
    if (event->hidden) static_cast<Engine*>(engine)->SendApplicationPause();
    return EM_FALSE;
}
} // namespace

void BrowserLoop::Start(std::optional<std::uint64_t> maxFrames, std::function<void()> finished) {
    maxFrames_ = maxFrames;
    finished_ = std::move(finished);
    lastMilliseconds_ = emscripten_get_now() - kFirstFrameMilliseconds;
    emscripten_set_visibilitychange_callback(&engine_, EM_FALSE, &OnVisibilityChange);
    // 0 frames per second: the browser's animation frame; no simulated
    // infinite loop, so the caller returns and main() ends normally.
    emscripten_set_main_loop_arg(&BrowserLoop::Frame, this, 0, 0);
}

void BrowserLoop::Frame(void* loop) { static_cast<BrowserLoop*>(loop)->RunFrame(); }

void BrowserLoop::RunFrame() {
    const double now = emscripten_get_now();
    const double measured = (now - lastMilliseconds_) / 1000.0;
    lastMilliseconds_ = now;
    const double seconds = fixedSeconds_.value_or(measured > 0.0 ? measured : kFirstFrameMilliseconds / 1000.0);
    const bool limitReached = maxFrames_ && runner_.frames() >= *maxFrames_;
    if (!limitReached && runner_.RunFrame(seconds)) return;
    emscripten_cancel_main_loop();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    if (finished_) finished_();
}

} // namespace engine
