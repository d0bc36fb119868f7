// Reads arbitrary text as a mesh file (meshes are outside data): must load
// or refuse with a log, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::setStderrEnabled(false);
    (void)engine::MeshFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.mesh", "fuzz");
    engine::Log::Clear();
    return 0;
}
