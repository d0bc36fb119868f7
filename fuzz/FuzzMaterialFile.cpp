// Reads arbitrary text as a material file (materials are outside data):
// must load or refuse with a log, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setStderrEnabled(false);
    (void)engine::MaterialFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.mat", "fuzz");
    engine::Log::Clear();
    return 0;
}
