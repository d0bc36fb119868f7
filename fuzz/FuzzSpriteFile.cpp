// Reads arbitrary text as a sprite file (sprites are outside data): must
// load or refuse with a log, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setStderrEnabled(false);
    (void)engine::SpriteFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.sprite",
                                    "fuzz");
    engine::Log::Clear();
    return 0;
}
