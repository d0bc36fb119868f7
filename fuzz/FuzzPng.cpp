// Decodes arbitrary bytes as a PNG picture (downloads are outside data):
// must decode or refuse, never crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/platform/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)engine::Png::Decode(std::span<const std::uint8_t>(data, size));
    return 0;
}
