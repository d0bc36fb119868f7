// Reads arbitrary bytes as a glTF model, binary and text (models come from
// outside: any modelling program): must read or refuse, never crash. Small
// limits keep each run fast; external files are never read.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/assets/GltfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::GltfReader::Limits limits;
    limits.maxBytes = 1u << 20;
    limits.maxVertices = 100000;
    const std::span<const std::uint8_t> bytes(data, size);
    (void)engine::GltfReader::Read(bytes, true, {}, limits);
    (void)engine::GltfReader::Read(bytes, false, {}, limits);
    return 0;
}
