// Reads arbitrary text as an animation controller and as a clip (both are
// outside data): must load or refuse with a log, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Clip.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setStderrEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)engine::AnimationController::Parse(text, "fuzz.controller");
    (void)engine::Clip::Parse(text, "fuzz.anim");
    engine::Log::Clear();
    return 0;
}
